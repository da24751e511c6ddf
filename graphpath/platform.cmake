# The platform the editor stands on: graphics, font, pictures, mouse. No window code in here, so
# the native and the web builds share it as it is.
add_library(graphpath_platform STATIC
    ${CMAKE_CURRENT_LIST_DIR}/graphics.cpp
    ${CMAKE_CURRENT_LIST_DIR}/font8x8.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bmp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/mouse.cpp)
target_include_directories(graphpath_platform PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
