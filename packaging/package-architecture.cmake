# Read by cpack: the package's architecture is that of the build, which a
# cross build does not share with the machine that packages it.
execute_process(COMMAND dpkg-architecture -t${CPACK_HUMIDITY_TARGET_TRIPLET} -qDEB_HOST_ARCH
                OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
