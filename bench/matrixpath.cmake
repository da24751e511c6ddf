# Measurements of the text program: the bytes its terminal writer sends, beside a naive full
# redraw of the same screens.
if(TARGET matrixpath_core)
    add_executable(matrixpath_terminal_bench
                   ${CMAKE_CURRENT_LIST_DIR}/matrixpath_terminal_bench.cpp)
    target_link_libraries(matrixpath_terminal_bench PRIVATE matrixpath_core)
endif()
