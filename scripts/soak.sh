#!/usr/bin/env bash
# The random-event soak on the real window at length: a million actions by
# default, every invariant checked after each one.
#
#   scripts/soak.sh [ACTIONS [SEED]]
#
# Builds the Release tree as scripts/test.sh does and runs the soak test on
# Qt's offscreen platform; a failure names the seed and the action number,
# and the same two numbers replay it. The test's output goes to
# build/release/soak.log and is shown only when it fails: a million actions
# make Qt's offscreen platform note tens of thousands of times that it cannot
# grab the keyboard or raise a window, which is no fault.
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
log=build/release/soak.log
status=0
build/release/tests/program_tests --gtest_filter='SoakTest.*' >"$log" 2>&1 || status=$?
if ((status != 0)); then
    grep -v -e 'does not support grabbing the keyboard' -e 'does not support raise()' "$log" >&2
    echo "soak: failed with status $status; the whole output is in $log" >&2
    exit "$status"
fi
echo "soak: passed: $(grep -m 1 '^\[  PASSED  \]' "$log" || echo "status 0") (output in $log)"
