# How a library of the tree shows its headers, so that the compiler holds the layers: no target
# sees the source tree as a whole; each library exports only the headers it names public, and its
# own sources also see its private ones. Headers keep their place beside the sources and every
# include keeps its full form ("shortpath/network.h"): in the build folder, layer_headers/TARGET/
# holds links to the real files, public/ with the public headers for every target that links the
# library, and private/ with all the headers of the folders of the library's sources for the
# library itself (and for its own tests, through reach_private_headers).

# layer_headers(TARGET [PUBLIC header...]): the headers are named relative to the current source
# folder. For an executable or a library that exports nothing, leave out PUBLIC: its sources
# still reach the headers of their own folders. Call it after the target's sources are all added.
function(layer_headers target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PUBLIC")
    set(root ${CMAKE_BINARY_DIR}/layer_headers/${target})
    file(REMOVE_RECURSE ${root})

    foreach(header IN LISTS arg_PUBLIC)
        set(file ${CMAKE_CURRENT_SOURCE_DIR}/${header})
        if(NOT EXISTS ${file})
            message(FATAL_ERROR "layer_headers(${target}): no header ${file}")
        endif()
        _layer_header_link(${file} ${root}/public)
    endforeach()

    # Every header of the folders that hold the target's sources, public or not.
    get_target_property(sources ${target} SOURCES)
    if(NOT sources)
        set(sources)
    endif()
    set(folders)
    foreach(source IN LISTS sources)
        cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                   NORMALIZE OUTPUT_VARIABLE source)
        cmake_path(GET source PARENT_PATH folder)
        list(APPEND folders ${folder})
    endforeach()
    list(REMOVE_DUPLICATES folders)
    foreach(folder IN LISTS folders)
        file(GLOB headers CONFIGURE_DEPENDS ${folder}/*.h)
        foreach(file IN LISTS headers)
            _layer_header_link(${file} ${root}/private)
        endforeach()
    endforeach()

    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root}/public)
    else()
        file(MAKE_DIRECTORY ${root}/public ${root}/private)
        target_include_directories(${target} PUBLIC ${root}/public PRIVATE ${root}/private)
    endif()
endfunction()

# reach_private_headers(TARGET LIBRARY): TARGET (a test or test support of LIBRARY) also sees the
# library's private headers.
function(reach_private_headers target library)
    target_include_directories(${target} PRIVATE ${CMAKE_BINARY_DIR}/layer_headers/${library}/private)
endfunction()

# A link to FILE at the same place under FOLDER as FILE has in the source tree.
function(_layer_header_link file folder)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${file})
    set(link ${folder}/${relative})
    cmake_path(GET link PARENT_PATH parent)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${file} ${link} COPY_ON_ERROR SYMBOLIC)
endfunction()
