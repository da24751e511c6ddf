# Packs the sixteen pictures into the one file the page fetches, and writes the list of them, in
# the order packed and with their sizes, for the page's loader.
#   cmake -DPICTURES_DIR=... -DNAMES="header;about;..." -DDATA=.../graphpath.data
#         -DLIST=.../picture_list.js -P pack_pictures.cmake
set(files)
set(entries)
foreach(name IN LISTS NAMES)
    set(file ${PICTURES_DIR}/${name}.bmp)
    file(SIZE ${file} size)
    list(APPEND files ${file})
    list(APPEND entries "['${name}.bmp', ${size}]")
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E cat ${files} OUTPUT_FILE ${DATA}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "could not write ${DATA}")
endif()
list(JOIN entries ", " list)
file(WRITE ${LIST} "// The pictures packed into graphpath.data, in order, with their sizes in bytes.\n"
                   "var GraphpathPictures = [${list}];\n")
