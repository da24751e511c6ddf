# The editor: everything but main.cpp, so that the tests link the code that ships, and the
# native and the web programs share it as it is.
add_library(graphpath_editor STATIC
    ${CMAKE_CURRENT_LIST_DIR}/editor_state.cpp
    ${CMAKE_CURRENT_LIST_DIR}/screen_layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/nodes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/connections.cpp
    ${CMAKE_CURRENT_LIST_DIR}/route_display.cpp
    ${CMAKE_CURRENT_LIST_DIR}/palette.cpp
    ${CMAKE_CURRENT_LIST_DIR}/event_loop.cpp)
target_include_directories(graphpath_editor PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(graphpath_editor PUBLIC graphpath_platform shortpath)
