#!/usr/bin/env bash
# Builds the asan preset (AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer, halting on the first report) and runs every test under it;
# then, with clang, the fuzz preset: the same suite again plus a short run of
# each fuzzer from its committed corpus. Exits with the first failing status.
set -euo pipefail
# shellcheck source=lib/packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/packages.sh"
cd "$TINTWELL_ROOT"

tintwell_install_packages "${TINTWELL_SUITE_PACKAGES[@]}" "${TINTWELL_FUZZ_PACKAGES[@]}"
jobs=$(nproc)

cmake --preset asan -G Ninja
cmake --build --preset asan -j"$jobs"
ctest --preset asan -j"$jobs"

cmake --preset fuzz -G Ninja
cmake --build --preset fuzz -j"$jobs"
ctest --preset fuzz -j"$jobs"
