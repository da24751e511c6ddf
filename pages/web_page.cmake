# What both web editions' builds take from here: the scripts every page runs ahead of its own
# (page_scripts), and web_page(), which writes a page with the shared head and the loader
# inside (make_page.cmake). Each page's CMakeLists.txt includes it.

set(PAGES_DIR ${CMAKE_CURRENT_LIST_DIR})
# The page guard, then the export helpers; the page's own scripts come after them.
set(shared_page_scripts ${PAGES_DIR}/page_guard.js ${PAGES_DIR}/page_export.js)

# web_page(TARGET target HTML source.html PROGRAM name FILES page.html name.js name.wasm [...])
# Writes FILES' first (the page) into WEB_OUTPUT_DIR from HTML, naming the program and its
# files in its head, as target (built by default).
function(web_page)
    cmake_parse_arguments(PARSE_ARGV 0 page "" "TARGET;HTML;PROGRAM" "FILES")
    list(GET page_FILES 0 name)
    set(out ${WEB_OUTPUT_DIR}/${name})
    set(sources ${page_HTML} ${PAGES_DIR}/page_head.html ${PAGES_DIR}/page_loader.js
                ${PAGES_DIR}/make_page.cmake)
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -DHTML=${page_HTML} -DHEAD=${PAGES_DIR}/page_head.html
                -DLOADER=${PAGES_DIR}/page_loader.js -DPROGRAM=${page_PROGRAM}
                "-DFILES=${page_FILES}" -DOUT=${out} -P ${PAGES_DIR}/make_page.cmake
        DEPENDS ${sources}
        VERBATIM)
    add_custom_target(${page_TARGET} ALL DEPENDS ${out})
endfunction()
