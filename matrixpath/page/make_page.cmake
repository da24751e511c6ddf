# Writes the page with its loader inside, so that the loader runs even when every other file of
# the page is missing.
#   cmake -DHTML=matrixpath.html -DLOADER=page_loader.js -DOUT=.../matrixpath.html -P make_page.cmake
file(READ ${HTML} html)
file(READ ${LOADER} loader)
string(FIND "${html}" "<!-- page loader -->" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${HTML} has no <!-- page loader --> line")
endif()
string(REPLACE "<!-- page loader -->" "<script>\n${loader}</script>" html "${html}")
file(WRITE ${OUT} "${html}")
