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

# Both halves run, whatever the first one's outcome: a report under one
# preset says nothing of the other.
status=0
for preset in asan fuzz; do
    cmake --preset "$preset" -G Ninja
    cmake --build --preset "$preset" -j"$jobs"
    failed=0
    ctest --preset "$preset" -j"$jobs" || failed=$?
    ((status != 0)) || status=$failed
done
exit "$status"
