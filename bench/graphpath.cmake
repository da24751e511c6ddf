# Measurements of the graphical program: drawing per pixel, and the window under Xvfb.
add_executable(graphpath_platform_bench ${CMAKE_CURRENT_LIST_DIR}/graphpath_platform_bench.cpp)
target_link_libraries(graphpath_platform_bench PRIVATE graphpath_platform benchmark::benchmark)
target_compile_definitions(graphpath_platform_bench PRIVATE
    PICTURE_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
add_dependencies(graphpath_platform_bench graphpath_pictures)

# A script beside the programs; it drives graphpath_window_probe (built with the tests),
# graphpath and graphpath_bare_sdl in real X servers.
configure_file(${CMAKE_CURRENT_LIST_DIR}/graphpath_window_bench.py
    ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/graphpath_window_bench COPYONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                     WORLD_EXECUTE)

# The baseline beside graphpath in the window measurements: a bare SDL program that opens a
# 640 x 480 window and waits for events.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
add_executable(graphpath_bare_sdl ${CMAKE_CURRENT_LIST_DIR}/graphpath_bare_sdl.cpp)
target_link_libraries(graphpath_bare_sdl PRIVATE PkgConfig::SDL2)
