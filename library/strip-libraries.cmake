# Read by cpack once the files are staged: the shared objects are stripped
# as debhelper strips them, and the static library of its debugging
# sections, each of the compilers' identification in .comment too.
file(GLOB_RECURSE objects ${CPACK_TEMPORARY_DIRECTORY}/*.so* ${CPACK_TEMPORARY_DIRECTORY}/*.a)
foreach(object IN LISTS objects)
    if(IS_SYMLINK ${object})
        continue()
    endif()
    if(object MATCHES "\\.a$")
        set(how --strip-debug)
    else()
        set(how --strip-unneeded)
    endif()
    execute_process(COMMAND ${CPACK_HUMIDITY_STRIP} ${how} --remove-section=.comment --remove-section=.note ${object}
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
