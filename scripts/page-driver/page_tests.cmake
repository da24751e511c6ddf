# The page tests' CTest entries: each test file (or part of one) of either page is an entry of
# its own, run through run_page_test.sh, and all of them share one headless Chromium, started by
# the fixture page_browser before the first of them and stopped after the last (a test run
# alone with `ctest -R` gets it too). Each entry still connects on its own and works in fresh
# browser contexts, so the tests stay apart. The page is built by `./run test` into web/ of this
# build folder; where it is missing the page tests skip and no browser is started.
include_guard(GLOBAL)

set(PAGE_TEST_FOLDER ${CMAKE_BINARY_DIR}/web CACHE PATH "Folder of the built web edition")
# The driver's folder, and where the shared browser keeps its state, profile and temporary files
# while it runs (global, for add_page_test wherever it is called).
set(page_test_driver ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "")
set(page_browser_state ${CMAKE_BINARY_DIR}/page-browser CACHE INTERNAL "")
set(page_test_runner sh ${page_test_driver}/run_page_test.sh ${PAGE_TEST_FOLDER})

add_test(NAME page_browser_start
         COMMAND ${page_test_runner} - --browser start ${page_browser_state})
add_test(NAME page_browser_stop COMMAND ${page_test_runner} - --browser stop ${page_browser_state})
# The setup first: every page entry waits for it.
set_tests_properties(page_browser_start PROPERTIES FIXTURES_SETUP page_browser TIMEOUT 60 COST 100)
set_tests_properties(page_browser_stop PROPERTIES FIXTURES_CLEANUP page_browser TIMEOUT 30)

# add_page_test(NAME FILES file1,file2 TEST test.mjs [PARTS n] [ARGS ...] [COST seconds])
# An entry that runs TEST (beside the calling CMakeLists.txt) on the page, which must hold
# FILES; with PARTS, n entries NAME.1 to NAME.n that each run one part of TEST's tests (together
# all of them). COST is an entry's seconds when run alone, so that CTest starts the longest
# first also where it has no timings of its own yet (a fresh build folder, as in CI).
function(add_page_test name)
    cmake_parse_arguments(PARSE_ARGV 1 page "" "FILES;TEST;PARTS;COST" "ARGS")
    set(runner sh ${page_test_driver}/run_page_test.sh ${PAGE_TEST_FOLDER} ${page_FILES})
    set(test_file ${CMAKE_CURRENT_SOURCE_DIR}/${page_TEST})
    set(entries)
    if(page_PARTS)
        foreach(part RANGE 1 ${page_PARTS})
            add_test(NAME ${name}.${part}
                     COMMAND ${runner} --part ${part}/${page_PARTS} ${test_file} ${page_ARGS})
            list(APPEND entries ${name}.${part})
        endforeach()
    else()
        add_test(NAME ${name} COMMAND ${runner} ${test_file} ${page_ARGS})
        set(entries ${name})
    endif()
    set_tests_properties(${entries} PROPERTIES
        TIMEOUT 60 SKIP_RETURN_CODE 77 LABELS page FIXTURES_REQUIRED page_browser
        ENVIRONMENT PAGE_BROWSER=${page_browser_state})
    if(page_COST)
        set_tests_properties(${entries} PROPERTIES COST ${page_COST})
    endif()
endfunction()
