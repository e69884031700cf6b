# `cpack -G DEB` in a build tree makes a Debian package of what `cmake
# --install` installs. dpkg-shlibdeps (dpkg-dev) works out the libraries'
# packages; the rest of what the window needs is named here.
set(CPACK_PACKAGE_NAME tintwell)
set(CPACK_PACKAGE_VENDOR Tintwell)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "colour palette that makes RGB colours clear at a glance")
set(CPACK_PACKAGE_DESCRIPTION
    "A small colour picker for web and screen designers: a square map of two colour channels, a gradient bar for the third, decimal and hex fields, a luminance readout, a preview swatch and a web-safe mode. The interface is in Japanese.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://tintwell.example.org/")
set(CPACK_PACKAGE_CONTACT "${TINTWELL_SUPPORT_EMAIL}")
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

include(CPack)
