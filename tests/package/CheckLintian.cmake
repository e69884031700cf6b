# Runs lintian as Debian's archive checks at its strictest on the package
# that package.DebianPackageHasItsFilesAndDependencies made; any tag, even
# pedantic or experimental, fails (a tag Debian accepts for this package goes
# in its overrides, with the reason in the README).
#   cmake -D LINTIAN=... -D WORK_DIR=... -P CheckLintian.cmake
file(GLOB packages ${WORK_DIR}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one .deb in ${WORK_DIR}, found: ${packages}")
endif()
# lintian leaves files of its own in TMPDIR (mldbm-elf-*): it gets a folder
# of its own here, removed after it.
set(lintian_tmp ${WORK_DIR}/lintian-tmp)
file(REMOVE_RECURSE ${lintian_tmp})
file(MAKE_DIRECTORY ${lintian_tmp})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${lintian_tmp}
        ${LINTIAN} -I -E --pedantic --fail-on error,warning,info,pedantic,experimental ${packages}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
file(REMOVE_RECURSE ${lintian_tmp})
if(NOT status EQUAL 0 OR NOT output STREQUAL "")
    message(FATAL_ERROR "lintian (status ${status}) on ${packages}:\n${output}${errors}")
endif()
message(STATUS "lintian -I -E --pedantic: no tags on ${packages}")
