#!/usr/bin/env bash
# Runs every benchmark at display scales 1, 2 and 3 and prints one table of
# medians and ratios, all taken in this one run:
#
#   bench/run.sh [--no-build] [--quick]
#
# Offscreen: the Google Benchmark programs (drawing routines, end-to-end steps
# beside QColorDialog in the same process) and the paint counts. Under a
# private X server (Xvfb, real XTest input from xdotool): the CPU time each
# whole process spends per move of one scripted drag, ours and QColorDialog
# running side by side; peak resident memory and time from exec to the first
# painted frame, beside a bare Qt Widgets window of the same size (and that
# window with one label, to show what any text costs); and the CPU time per
# keystroke typed into our red and hex fields and into QColorDialog's HTML
# field, a digit and BackSpace in turn. Beside them, put through the same
# drags and keystrokes, the floor (bench_window floor: a window of our layout
# in plain Qt that shows only each step's visible change) and that window
# idle (the same events, nothing drawn: what Qt and the X server take for the
# events alone); the floor also starts beside the bare window.
# --quick takes fewer and shorter samples (a check of the script, not figures).
set -euo pipefail
# shellcheck source=scripts/lib/packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/packages.sh"

build=1
repetitions=5
min_time=0.3
runs=5
moves=150
keystrokes=150
while (($# > 0)); do
    case $1 in
    --no-build) build=0 ;;
    --quick)
        repetitions=2
        min_time=0.05
        runs=2
        moves=40
        keystrokes=40
        ;;
    *)
        sed -n '5p' "${BASH_SOURCE[0]}" | sed 's/^#  *//' >&2
        exit 2
        ;;
    esac
    shift
done

readonly scales=(1 2 3)
tintwell_install_packages "${TINTWELL_BUILD_PACKAGES[@]}" "${TINTWELL_RUN_PACKAGES[@]}" \
    "${TINTWELL_BENCH_PACKAGES[@]}"
((build == 0)) || tintwell_build_release
bin=$TINTWELL_ROOT/build/release/bench
for program in bench_drawing bench_picker bench_paints bench_window; do
    [[ -x $bin/$program ]] || tintwell_fail "no $bin/$program (is libbenchmark-dev installed?)"
done

results=$(mktemp -d)
xvfb_pid=""
window_pids=()
stop_all() {
    local pid
    for pid in "${window_pids[@]}" "$xvfb_pid"; do
        if [[ -n $pid ]]; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$results"
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
mkdir -m 700 "$results/runtime"
export XDG_RUNTIME_DIR=$results/runtime

# --- Offscreen, one process per program and scale -------------------------
cat >"$results/screen.json" <<'EOF'
{"screens":[{"name":"bench","x":0,"y":0,"width":4000,"height":3000,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]}
EOF
for scale in "${scales[@]}"; do
    for program in bench_drawing bench_picker; do
        echo "offscreen, scale $scale: $program" >&2
        QT_QPA_PLATFORM="offscreen:configfile=$results/screen.json" QT_SCALE_FACTOR=$scale \
            "$bin/$program" --benchmark_repetitions="$repetitions" \
            --benchmark_min_time="$min_time" --benchmark_report_aggregates_only=true \
            --benchmark_format=json --benchmark_out_format=json \
            --benchmark_out="$results/$program-$scale.json" >/dev/null 2>"$results/$program-$scale.log" ||
            tintwell_fail "$program failed at scale $scale: $(tail -n 5 "$results/$program-$scale.log")"
    done
    QT_QPA_PLATFORM="offscreen:configfile=$results/screen.json" QT_SCALE_FACTOR=$scale \
        "$bin/bench_paints" >"$results/paints-$scale.txt" 2>/dev/null
done

# --- A real X server ---------------------------------------------------------
mkfifo "$results/display"
# Room at scale 3 for ours and the two floors stacked, the dialog beside them.
Xvfb -displayfd 3 -screen 0 3200x2700x24 -nolisten tcp \
    3>"$results/display" </dev/null >"$results/xvfb.log" 2>&1 &
xvfb_pid=$!
display_number=""
read -r -t 30 display_number <"$results/display" || true
[[ -n $display_number ]] || tintwell_fail "Xvfb did not start: $(cat "$results/xvfb.log")"
export DISPLAY=":$display_number"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

# CPU time of a process, all its threads, in nanoseconds.
cpu_ns() {
    local total=0 run _ stat
    for stat in /proc/"$1"/task/*/schedstat; do
        read -r run _ <"$stat" || continue
        total=$((total + run))
    done
    echo "$total"
}

# Starts a window and waits for the places it prints ("map X Y W H", ...).
start_window() { # kind x y scale out
    QT_SCALE_FACTOR=$4 "$bin/bench_window" "$1" --at "$2" "$3" </dev/null >"$5" 2>/dev/null &
    window_pids+=("$!")
    local attempt
    for ((attempt = 0; attempt < 100; attempt++)); do
        grep -q '^bar ' "$5" 2>/dev/null && return 0
        sleep 0.1
    done
    tintwell_fail "bench_window $1 showed nothing"
}

# CPU per move of one scripted drag: press in the middle of the part, then
# $moves real pointer moves back and forth along it, 7 logical pixels apart.
drag_cpu() { # pid "X Y W H" vertical scale
    local pid=$1 vertical=$3 scale=$4 x y w h
    read -r x y w h <<<"$2"
    local extent=$w
    ((vertical == 0)) || extent=$h
    local middle_x=$((x + w / 2)) middle_y=$((y + h / 2)) step=$((7 * scale))
    local offset=2 direction=1 script=() move
    for ((move = 0; move < moves; move++)); do
        offset=$((offset + direction * step))
        if ((offset > extent - 3 || offset < 2)); then
            direction=$((-direction))
            offset=$((offset + 2 * direction * step))
        fi
        if ((vertical == 0)); then
            script+=(mousemove --sync $((x + offset)) "$middle_y" sleep 0.004)
        else
            script+=(mousemove --sync "$middle_x" $((y + offset)) sleep 0.004)
        fi
    done
    xdotool mousemove --sync "$middle_x" "$middle_y" mousedown 1 sleep 0.3
    local before after
    before=$(cpu_ns "$pid")
    xdotool "${script[@]}" sleep 0.3
    after=$(cpu_ns "$pid")
    xdotool mouseup 1 sleep 0.2
    echo $(((after - before) / moves))
}

# CPU per keystroke typed into a field: a click at its right end, its text
# selected and `start` typed over it, then $keystrokes real key presses, the
# digit and BackSpace in turn, so that every one changes the text.
type_cpu() { # pid "X Y W H" start digit
    local pid=$1 start=$3 digit=$4 x y w h
    read -r x y w h <<<"$2"
    xdotool mousemove --sync $((x + w - 4)) $((y + h / 2)) click 1 sleep 0.2 \
        key ctrl+a type --delay 20 "$start"
    sleep 0.3
    local script=() key
    for ((key = 0; key < keystrokes; key++)); do
        if ((key % 2 == 0)); then
            script+=("$digit")
        else
            script+=(BackSpace)
        fi
    done
    local before after
    before=$(cpu_ns "$pid")
    xdotool key --delay 8 "${script[@]}"
    sleep 0.3
    after=$(cpu_ns "$pid")
    echo $(((after - before) / keystrokes))
}

for scale in "${scales[@]}"; do
    echo "Xvfb, scale $scale: drags and keystrokes" >&2
    window_pids=()
    start_window picker 0 0 "$scale" "$results/picker-places-$scale.txt"
    picker_pid=${window_pids[-1]}
    start_window dialog 420 0 "$scale" "$results/dialog-places-$scale.txt"
    dialog_pid=${window_pids[-1]}
    start_window floor 0 290 "$scale" "$results/floor-places-$scale.txt"
    floor_pid=${window_pids[-1]}
    start_window idle 0 580 "$scale" "$results/idle-places-$scale.txt"
    idle_pid=${window_pids[-1]}
    sleep 0.5
    places() { grep "^$2 " "$1" | cut -d' ' -f2-; }
    # Who takes which steps: name, process, file of places. The dialog has no
    # hex field; on the idle window no field takes a key, so one keystroke
    # row stands for both fields.
    step_windows=("ours $picker_pid picker" "dialog $dialog_pid dialog" "floor $floor_pid floor"
        "idle $idle_pid idle")
    hex_windows=("ours $picker_pid picker" "floor $floor_pid floor")
    for ((run = 0; run < runs; run++)); do
        for part in map bar; do
            vertical=0
            [[ $part == bar ]] && vertical=1
            for window in "${step_windows[@]}"; do
                read -r name pid file <<<"$window"
                echo "xdrag $scale $name-$part $(drag_cpu "$pid" \
                    "$(places "$results/$file-places-$scale.txt" $part)" $vertical "$scale")"
            done
        done
        # The same texts and keys as bench_picker's keystrokes offscreen; the
        # floors' red and hex fields take ours.
        for window in "${step_windows[@]}"; do
            read -r name pid file <<<"$window"
            if [[ $name == dialog ]]; then
                echo "xkey $scale dialog-html $(type_cpu "$pid" \
                    "$(places "$results/$file-places-$scale.txt" html)" "#12345" b)"
            else
                echo "xkey $scale $name-decimal $(type_cpu "$pid" \
                    "$(places "$results/$file-places-$scale.txt" decimal)" 12 5)"
            fi
        done
        for window in "${hex_windows[@]}"; do
            read -r name pid file <<<"$window"
            echo "xkey $scale $name-hex $(type_cpu "$pid" \
                "$(places "$results/$file-places-$scale.txt" hex)" 12345 b)"
        done
    done >>"$results/xvfb.txt"
    for pid in "$picker_pid" "$dialog_pid" "$floor_pid" "$idle_pid"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    window_pids=()

    echo "Xvfb, scale $scale: start-up and memory" >&2
    read -r _ width height < <(grep '^size ' "$results/picker-places-$scale.txt")
    for ((run = 0; run < runs; run++)); do
        for kind in picker bare label floor; do
            # Now and then a client's connection to the busy X server stalls:
            # such a start is taken again.
            for attempt in 1 2 3; do
                started=$(date +%s.%N)
                if QT_SCALE_FACTOR=$scale timeout 30 /usr/bin/time -f '%M' -o "$results/rss.txt" \
                    "$bin/bench_window" "$kind" --size "$width" "$height" --quit-after-first-paint \
                    </dev/null >"$results/startup.txt" 2>/dev/null; then
                    break
                fi
                ((attempt < 3)) || tintwell_fail "bench_window $kind did not paint"
            done
            read -r _ painted cpu < <(grep '^painted ' "$results/startup.txt")
            echo "startup $scale $kind $(awk -v a="$started" -v b="$painted" \
                'BEGIN { printf "%.0f", (b - a) * 1e6 }') $(tail -n 1 "$results/rss.txt") $((cpu / 1000))"
        done
    done >>"$results/xvfb.txt"
done

python3 "$TINTWELL_ROOT/bench/table.py" "$results"
