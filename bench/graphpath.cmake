# Measurements of the graphical program: drawing per pixel, and the window under Xvfb.
add_executable(graphpath_platform_bench ${CMAKE_CURRENT_LIST_DIR}/graphpath_platform_bench.cpp)
target_link_libraries(graphpath_platform_bench PRIVATE graphpath_platform benchmark::benchmark)
target_compile_definitions(graphpath_platform_bench PRIVATE
    PICTURE_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
add_dependencies(graphpath_platform_bench graphpath_pictures)

# A script beside the programs; it drives graphpath_window_probe (built with the tests) and
# graphpath in a real X server.
configure_file(${CMAKE_CURRENT_LIST_DIR}/graphpath_window_bench.py
    ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/graphpath_window_bench COPYONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                     WORLD_EXECUTE)
