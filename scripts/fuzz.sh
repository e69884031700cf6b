#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, ASan and UBSan) and runs the
# fuzzers for as long as asked, growing the committed corpus in fuzz/corpus/
# by the inputs that reach new code.
#
#   scripts/fuzz.sh [--runs N | --time SECONDS] [--jobs J] [FUZZER...]
#
# FUZZER is hex_to_dec, text_to_integer or window (default: all three, one
# after another). --runs counts executions of each fuzzer (default 10
# million), --time limits each fuzzer's run instead; --jobs runs that many
# processes of each fuzzer side by side, each with --runs executions. A
# failing input is kept in build/fuzz/findings/ and ends the script with
# libFuzzer's status.
set -euo pipefail
# shellcheck source=lib/packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/packages.sh"
cd "$TINTWELL_ROOT"

runs=10000000
seconds=0
jobs=1
fuzzers=()
while (($# > 0)); do
    case $1 in
    --runs) runs=$2; shift 2 ;;
    --time) seconds=$2; runs=-1; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    -h | --help) sed -n '2,14p' "$0"; exit 0 ;;
    *) fuzzers+=("$1"); shift ;;
    esac
done
((${#fuzzers[@]} > 0)) || fuzzers=(hex_to_dec text_to_integer window)

tintwell_install_packages "${TINTWELL_SUITE_PACKAGES[@]}" "${TINTWELL_FUZZ_PACKAGES[@]}"
cmake --preset fuzz -G Ninja >/dev/null
cmake --build --preset fuzz

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:abort_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$TINTWELL_ROOT/tests/sanitizers/lsan.supp

findings=build/fuzz/findings
mkdir -p "$findings"
for fuzzer in "${fuzzers[@]}"; do
    binary=build/fuzz/fuzz/${fuzzer}_fuzzer
    [[ -x $binary ]] || tintwell_fail "no fuzzer named $fuzzer"
    work=build/fuzz/corpus/$fuzzer
    mkdir -p "$work" "$findings/$fuzzer"
    limit=(-runs="$runs")
    ((seconds == 0)) || limit+=(-max_total_time="$seconds")
    echo "== $fuzzer: ${jobs} process(es), $( ((runs > 0)) && echo "$runs runs" || echo "$seconds s") each"
    pids=()
    for ((job = 0; job < jobs; ++job)); do
        "$binary" "${limit[@]}" -max_len=512 -print_final_stats=1 \
            -artifact_prefix="$findings/$fuzzer/" "$work" "fuzz/corpus/$fuzzer" \
            >"$findings/$fuzzer/log.$job" 2>&1 &
        pids+=($!)
    done
    status=0
    for pid in "${pids[@]}"; do
        wait "$pid" || status=$?
    done
    executed=$(grep -h 'stat::number_of_executed_units' "$findings/$fuzzer"/log.* |
        awk '{sum += $2} END {print sum + 0}')
    echo "$fuzzer: $executed executions, status $status (logs in $findings/$fuzzer)"
    ((status == 0)) || exit "$status"
    # Only inputs that reach new code join the committed corpus.
    "$binary" -merge=1 "fuzz/corpus/$fuzzer" "$work" >"$findings/$fuzzer/merge.log" 2>&1
done
