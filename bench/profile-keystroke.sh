#!/usr/bin/env bash
# Counts the instructions of keystrokes in a field under callgrind, on a
# private Xvfb with real XTest keys, and prints where they go:
#
#   bench/profile-keystroke.sh [--no-build] picker|dialog SCALE [KEYS] [OUT]
#
# The window (bench_window, as bench/run.sh starts it) runs under callgrind
# with instrumentation off; its field (our hex field, the dialog's HTML field)
# is clicked, its text selected and replaced (12345, #12345), and only then is
# the count switched on for KEYS keystrokes (40 unless given: a digit and
# BackSpace in turn, each changing the text) and a pause for what they still
# draw. Prints the instructions per keystroke of the whole process and the
# inclusive share of the functions that take the most (callgrind_annotate);
# OUT keeps the callgrind file.
set -euo pipefail
# shellcheck source=scripts/lib/packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/packages.sh"

build=1
if [[ ${1:-} == --no-build ]]; then
    build=0
    shift
fi
kind=${1:?picker or dialog}
scale=${2:?a display scale}
keys=${3:-40}
out=${4:-}
tintwell_install_packages "${TINTWELL_BUILD_PACKAGES[@]}" "${TINTWELL_RUN_PACKAGES[@]}" \
    "${TINTWELL_BENCH_PACKAGES[@]}" valgrind
((build == 0)) || tintwell_build_release
bin=$TINTWELL_ROOT/build/release/bench

work=$(mktemp -d)
xvfb_pid=""
window_pid=""
stop_all() {
    local pid
    for pid in "$window_pid" "$xvfb_pid"; do
        if [[ -n $pid ]]; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$work"
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 2400x1600x24 -nolisten tcp 3>"$work/display" </dev/null \
    >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display_number=""
read -r -t 30 display_number <"$work/display" || true
[[ -n $display_number ]] || tintwell_fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$display_number" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY

QT_SCALE_FACTOR=$scale valgrind --tool=callgrind --instr-atstart=no \
    --callgrind-out-file="$work/callgrind.out" "$bin/bench_window" "$kind" --at 0 0 \
    </dev/null >"$work/places.txt" 2>"$work/valgrind.log" &
window_pid=$!
for ((attempt = 0; attempt < 600; attempt++)); do
    grep -q '^bar ' "$work/places.txt" 2>/dev/null && break
    sleep 0.1
done
grep -q '^bar ' "$work/places.txt" || tintwell_fail "bench_window $kind showed nothing"

field=hex start=12345 digit=b
[[ $kind == picker ]] || field=html start="#12345"
read -r x y w h < <(awk -v name="$field" '$1 == name { print $2, $3, $4, $5 }' "$work/places.txt")
xdotool mousemove --sync $((x + w - 4)) $((y + h / 2)) click 1 sleep 1 key ctrl+a \
    type --delay 100 "$start"
sleep 2
cycle=()
for ((key = 0; key < keys; key++)); do
    if ((key % 2 == 0)); then cycle+=("$digit"); else cycle+=(BackSpace); fi
done
callgrind_control -i on "$window_pid" >/dev/null
xdotool key --delay 60 "${cycle[@]}"
sleep 2
callgrind_control -d "$window_pid" >/dev/null
callgrind_control -i off "$window_pid" >/dev/null
dump=$(find "$work" -name 'callgrind.out.*' | sort | tail -n 1)
[[ -n $dump ]] || tintwell_fail "callgrind wrote no dump"
[[ -z $out ]] || cp "$dump" "$out"
total=$(callgrind_annotate "$dump" | awk '/PROGRAM TOTALS/ { gsub(/,/, "", $1); print $1 }')
echo "$kind at scale $scale: $keys keystrokes, $((total / keys)) instructions per keystroke"
callgrind_annotate --inclusive=yes --threshold=99 "$dump" 2>/dev/null |
    awk -v total="$total" '/^ *[0-9,]+ / {
        count = $1; gsub(/,/, "", count)
        if (count / total < 0.01) next
        $1 = ""; printf "%6.1f%%  %s\n", 100 * count / total, substr($0, 2) }' | head -n 120
