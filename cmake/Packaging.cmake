# `cpack -G DEB` in a build tree makes a Debian package of what `cmake
# --install` installs. dpkg-shlibdeps (dpkg-dev) works out the libraries'
# packages; the rest of what the window needs is named here.
include(GNUInstallDirs)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(TINTWELL_MAINTAINER "Tintwell developers <tintwell@users.noreply.example.org>"
    CACHE STRING "The Debian package's maintainer, a name and an address")

# The changelog's newest entry is the version being built: a new version
# needs its entry before it configures.
file(STRINGS ${packaging}/changelog newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^tintwell \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog begins with '${newest}', not version "
        "${PROJECT_VERSION}: add an entry for it")
endif()
configure_file(${packaging}/tintwell.1 ${PROJECT_BINARY_DIR}/packaging/tintwell.1 @ONLY)

# The manual page and the Debian changelog go in compressed as Debian keeps
# them: the most compression, no name or time stamp in the header.
set(compressed ${PROJECT_BINARY_DIR}/packaging)
foreach(source ${compressed}/tintwell.1 ${packaging}/changelog)
    get_filename_component(file ${source} NAME)
    add_custom_command(OUTPUT ${compressed}/${file}.gz
        COMMAND gzip -9 -n -c ${source} > ${compressed}/${file}.gz
        DEPENDS ${source} VERBATIM)
endforeach()
add_custom_target(tintwell_documents ALL
    DEPENDS ${compressed}/tintwell.1.gz ${compressed}/changelog.gz)
install(FILES ${compressed}/tintwell.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# A native package (no Debian revision): its changelog is changelog.gz.
install(FILES ${packaging}/copyright ${compressed}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/tintwell)

set(CPACK_PACKAGE_NAME tintwell)
set(CPACK_PACKAGE_VENDOR Tintwell)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour palette that makes RGB colours clear at a glance")
# cpack indents every line of this text by one space, as the control file wants.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "A small colour picker for web and screen designers. Its one window shows"
    "a square map of two colour channels and a gradient bar with a slider for"
    "the third, decimal red, green and blue fields, a hexadecimal field, a"
    "luminance readout and a preview swatch. A check box holds every channel"
    "to the six web-safe levels. The colour can be copied, dragged to another"
    "program and dropped on the window as a text such as #RRGGBB."
    "."
    "The interface is in Japanese. The program reads and writes no files or"
    "settings and uses no network.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://tintwell.example.org/")
set(CPACK_PACKAGE_CONTACT "${TINTWELL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TINTWELL_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The captions are measured in Noto Sans CJK; Qt's own texts come in Japanese
# from its translations. The wayland platform plugin is loaded at run time,
# so no library names it: without it the window runs through XWayland, where
# the screen cannot be read.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-noto-cjk, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# Without dpkg-shlibdeps cpack would make a package that names none of the
# libraries; without file it cannot make one. Read by cpack when it runs.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/PackagingTools.cmake)

include(CPack)
