# Read by cpack before it makes a package: stops when a tool the Debian
# package needs is missing from PATH, rather than make one without its
# dependencies.
if(CPACK_GENERATOR STREQUAL "DEB")
    foreach(tool dpkg-shlibdeps file)
        find_program(tintwell_${tool} ${tool} NO_CACHE NO_DEFAULT_PATH PATHS ENV PATH)
        if(NOT tintwell_${tool})
            message(FATAL_ERROR
                "${tool} is missing: as root (or through sudo), apt-get install dpkg-dev file")
        endif()
    endforeach()
endif()
