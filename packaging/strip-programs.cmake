# Read by cpack once the files are staged: the programs are stripped as
# debhelper strips them, of the compilers' identification in .comment too.
file(GLOB programs ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/bin/*)
foreach(program IN LISTS programs)
    execute_process(COMMAND ${CPACK_HUMIDITY_STRIP} --remove-section=.comment --remove-section=.note ${program}
                    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
