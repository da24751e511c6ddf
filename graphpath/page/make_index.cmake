# Writes the page's index.html with its loader inside, so that the loader runs even when every
# other file of the page is missing.
#   cmake -DHTML=index.html -DLOADER=page_loader.js -DOUT=.../index.html -P make_index.cmake
file(READ ${HTML} html)
file(READ ${LOADER} loader)
string(FIND "${html}" "<!-- page loader -->" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${HTML} has no <!-- page loader --> line")
endif()
string(REPLACE "<!-- page loader -->" "<script>\n${loader}</script>" html "${html}")
file(WRITE ${OUT} "${html}")
