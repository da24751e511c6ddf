# Run at install time (install(CODE) in CMakeLists.txt), so that the man pages name the folders
# of the prefix they are installed under: the configured one, `cmake --install --prefix`, or the
# package's /usr. Given: MAN_PAGES (the .in files), MAN_STAGE (a folder of the build),
# GZIP_PROGRAM, PROJECT_VERSION and the relative install folders DATADIR, LIBEXECDIR and MANDIR.
foreach(kind IN ITEMS DATADIR LIBEXECDIR MANDIR)
    if(IS_ABSOLUTE "${${kind}}")
        set(CMAKE_INSTALL_FULL_${kind} "${${kind}}")
    else()
        set(CMAKE_INSTALL_FULL_${kind} "${CMAKE_INSTALL_PREFIX}/${${kind}}")
    endif()
endforeach()

set(pages)
foreach(source IN LISTS MAN_PAGES)
    get_filename_component(name "${source}" NAME_WLE)
    configure_file("${source}" "${MAN_STAGE}/${name}" @ONLY)
    # gzip -n leaves out the name and the time, so that the file is the same on every build.
    execute_process(COMMAND "${GZIP_PROGRAM}" -9nf "${MAN_STAGE}/${name}" RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "gzip could not compress ${MAN_STAGE}/${name}")
    endif()
    list(APPEND pages "${MAN_STAGE}/${name}.gz")
endforeach()
file(INSTALL DESTINATION "${CMAKE_INSTALL_FULL_MANDIR}/man1" TYPE FILE
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ FILES ${pages})
