# Makes the Debian package with cpack and checks what dpkg will see: the
# files in their places and the dependencies dpkg-shlibdeps found.
#   cmake -D CPACK_CONFIG=... -D WORK_DIR=... -D APP_ID=... -P CheckDebianPackage.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND cpack -G DEB --config ${CPACK_CONFIG} -B ${WORK_DIR}
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "cpack failed:\n${output}")
endif()
file(GLOB packages ${WORK_DIR}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one .deb in ${WORK_DIR}, found: ${packages}")
endif()

# dpkg-deb OPTION PACKAGE [FIELD]
function(read_package variable option)
    execute_process(COMMAND dpkg-deb ${option} ${packages} ${ARGN}
        RESULT_VARIABLE status OUTPUT_VARIABLE text ERROR_VARIABLE error)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "dpkg-deb ${option} ${ARGN} failed: ${error}")
    endif()
    set(${variable} "${text}" PARENT_SCOPE)
endfunction()

read_package(depends -f Depends)
# From the libraries the program links (shlibdeps), the font it is laid out
# in and the wayland platform plugin.
foreach(package libqt6widgets6 libqt6gui6 libqt6core6 libqt6dbus6 libstdc\\+\\+6 libc6 fonts-noto-cjk
        qt6-wayland)
    if(NOT depends MATCHES "(^|, )${package}( |,|$)")
        message(FATAL_ERROR "Depends lacks ${package}: ${depends}")
    endif()
endforeach()
read_package(package -f Package)
string(STRIP "${package}" package)
if(NOT package STREQUAL "tintwell")
    message(FATAL_ERROR "package is named '${package}'")
endif()

read_package(contents -c)
foreach(path
        usr/bin/tintwell
        usr/share/applications/${APP_ID}.desktop
        usr/share/metainfo/${APP_ID}.metainfo.xml
        usr/share/icons/hicolor/scalable/apps/tintwell.svg
        usr/share/icons/hicolor/16x16/apps/tintwell.png
        usr/share/icons/hicolor/256x256/apps/tintwell.png
        usr/share/man/man1/tintwell.1.gz
        usr/share/doc/tintwell/copyright
        usr/share/doc/tintwell/changelog.gz
        usr/share/doc/tintwell/caption-font-OFL.txt)
    string(REPLACE "+" "\\+" pattern "${path}")
    if(NOT contents MATCHES " \\./${pattern}\n")
        message(FATAL_ERROR "the package lacks /${path}:\n${contents}")
    endif()
endforeach()
# Nothing of the build or the tests goes in.
if(contents MATCHES "_tests|bench_|/include/|\\.a\n")
    message(FATAL_ERROR "the package holds build files:\n${contents}")
endif()
message(STATUS "${packages}: Depends: ${depends}")
