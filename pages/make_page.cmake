# Writes a page: the head both pages share (page_head.html, for the program and its files) in
# place of the page's "<!-- page head -->" line, and the loader (page_loader.js) inside the page
# in place of its "<!-- page loader -->" line, so that the loader runs even when every other
# file of the page is missing.
#   cmake -DHTML=page.html -DHEAD=page_head.html -DLOADER=page_loader.js -DPROGRAM=name
#         "-DFILES=page.html;name.js;name.wasm[;more]" -DOUT=.../page.html -P make_page.cmake
cmake_minimum_required(VERSION 3.25) # @NAME@ in quoted strings stays as written
file(READ ${HTML} html)
file(READ ${HEAD} head)
file(READ ${LOADER} loader)
foreach(marker IN ITEMS "<!-- page head -->" "<!-- page loader -->")
    string(FIND "${html}" "${marker}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${HTML} has no ${marker} line")
    endif()
endforeach()

# The program's script is asked for as a script, the rest of its files as data.
list(GET FILES 1 script)
set(preloads "<link rel=\"preload\" href=\"${script}\" as=\"script\">")
list(SUBLIST FILES 2 -1 fetched)
foreach(file IN LISTS fetched)
    string(APPEND preloads "\n<link rel=\"preload\" href=\"${file}\" as=\"fetch\" crossorigin>")
endforeach()
list(JOIN FILES " " listed)
string(REPLACE "@PROGRAM@" "${PROGRAM}" head "${head}")
string(REPLACE "@FILES@" "${listed}" head "${head}")
string(REPLACE "@PRELOADS@" "${preloads}" head "${head}")

string(REPLACE "<!-- page head -->\n" "${head}" html "${html}")
string(REPLACE "<!-- page loader -->" "<script>\n${loader}</script>" html "${html}")
file(WRITE ${OUT} "${html}")
