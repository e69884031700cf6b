#!/usr/bin/env bash
# Installs what the build and the Debian package need (only what is missing:
# dpkg-shlibdeps from dpkg-dev, and file, beside the build packages), builds
# the program in Release and makes build/release/tintwell_VERSION_amd64.deb with cpack.
set -euo pipefail
# shellcheck source=lib/packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/packages.sh"
cd "$TINTWELL_ROOT"

tintwell_install_packages "${TINTWELL_BUILD_PACKAGES[@]}" "${TINTWELL_PACKAGE_PACKAGES[@]}"
tintwell_build_program
(cd build/release && cpack -G DEB)
