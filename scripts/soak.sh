#!/usr/bin/env bash
# The random-event soak on the real window at length: a million actions by
# default, every invariant checked after each one.
#
#   scripts/soak.sh [ACTIONS [SEED]]
#
# Builds the Release tree as scripts/test.sh does and runs the soak test on
# Qt's offscreen platform; a failure names the seed and the action number,
# and the same two numbers replay it.
set -euo pipefail
# shellcheck source=lib/packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/packages.sh"
cd "$TINTWELL_ROOT"

tintwell_install_packages "${TINTWELL_SUITE_PACKAGES[@]}"
tintwell_build_release

export QT_QPA_PLATFORM=offscreen
export TINTWELL_SOAK_ACTIONS=${1:-1000000}
export TINTWELL_SOAK_SEED=${2:-20261222}
echo "soak: $TINTWELL_SOAK_ACTIONS actions from seed $TINTWELL_SOAK_SEED"
exec build/release/tests/program_tests --gtest_filter='SoakTest.*'
