#!/usr/bin/env bash
# Installs the Debian packages Tintwell needs (only those missing), builds the
# program in Release (build/release/tintwell, without the tests) and starts
# it. Arguments are passed on to the program.
set -euo pipefail
# shellcheck source=lib/packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/packages.sh"
cd "$TINTWELL_ROOT"

packages=("${TINTWELL_BUILD_PACKAGES[@]}" "${TINTWELL_RUN_PACKAGES[@]}")
# Without X, Qt needs its Wayland plugin, which qt6-base-dev does not bring.
if [[ -z ${DISPLAY:-} && -n ${WAYLAND_DISPLAY:-} ]]; then
    packages+=(qt6-wayland)
fi
tintwell_install_packages "${packages[@]}"
tintwell_build_program

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    tintwell_fail "built build/release/tintwell, but there is no display to show it on" \
        "(neither DISPLAY nor WAYLAND_DISPLAY is set). Run it from a desktop session," \
        "or take a picture of it with scripts/screenshot.sh."
fi
exec build/release/tintwell "$@"
