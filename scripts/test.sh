#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only those
# missing), builds in Release and runs every test; exits with ctest's status.
# TINTWELL_WITHOUT_BROWSERS=1 leaves out the check in real browsers (ctest
# label "browsers") and the packages only it needs.
set -euo pipefail
# shellcheck source=lib/packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/packages.sh"
cd "$TINTWELL_ROOT"

left_out=()
if [[ ${TINTWELL_WITHOUT_BROWSERS:-0} == 1 ]]; then
    tintwell_install_packages "${TINTWELL_SUITE_PACKAGES_WITHOUT_BROWSERS[@]}"
    left_out=(-LE browsers)
else
    tintwell_install_packages "${TINTWELL_SUITE_PACKAGES[@]}"
fi
tintwell_build_release

export QT_QPA_PLATFORM=offscreen
exec ctest --test-dir build/release --output-on-failure -j"$(nproc)" "${left_out[@]}"
