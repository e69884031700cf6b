# cpack refuses to make the Debian package when dpkg-shlibdeps or file is
# missing, and says which: each run sees only the other tool on its PATH.
#   cmake -D CPACK=... -D CPACK_CONFIG=... -D WORK_DIR=... -P CheckPackagingTools.cmake
set(tools dpkg-shlibdeps file)
foreach(missing IN LISTS tools)
    set(bin ${WORK_DIR}/without-${missing}/bin)
    file(REMOVE_RECURSE ${WORK_DIR}/without-${missing})
    file(MAKE_DIRECTORY ${bin})
    foreach(tool IN LISTS tools)
        if(NOT tool STREQUAL missing)
            find_program(path ${tool} REQUIRED NO_CACHE)
            file(CREATE_LINK ${path} ${bin}/${tool} SYMBOLIC)
        endif()
    endforeach()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env PATH=${bin}
            ${CPACK} -G DEB --config ${CPACK_CONFIG} -B ${WORK_DIR}/without-${missing}
        RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
    file(GLOB made ${WORK_DIR}/without-${missing}/*.deb)
    if(status EQUAL 0 OR made)
        message(FATAL_ERROR "without ${missing}, cpack made a package (status ${status}):\n${output}")
    endif()
    if(NOT output MATCHES "${missing} is missing: as root")
        message(FATAL_ERROR "without ${missing}, cpack failed without naming it:\n${output}")
    endif()
endforeach()
