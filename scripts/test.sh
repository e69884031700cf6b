#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (only those
# missing), builds in Release and runs every test; exits with ctest's status.
set -euo pipefail
# shellcheck source=lib/packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/packages.sh"
cd "$TINTWELL_ROOT"

tintwell_install_packages "${TINTWELL_SUITE_PACKAGES[@]}"
tintwell_build_release

export QT_QPA_PLATFORM=offscreen
exec ctest --test-dir build/release --output-on-failure -j"$(nproc)"
