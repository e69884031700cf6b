#!/usr/bin/env bash
# Runs every benchmark at display scales 1, 2 and 3 and prints one table of
# medians and ratios, all taken in this one run:
#
#   bench/run.sh [--no-build] [--quick] [--keep-shots DIR]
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
#
# Beside them in the same X server, two GTK 3 colour pickers from Debian
# take the same drags and keys: gcolor3 (its saturation/value triangle, its
# hue ring, its hex entry with Enter) and gpick (its colour wheel's handle, its
# hue slider, its hex entry), each with a home, settings and session bus of its
# own; a screenshot pixel of each one's preview before and during every step
# shows that the step changed the colour, and a step that did not is reported
# as failed. Then, at scales 1 and 2, drags on the 2-D area and the slider of
# every program (ours, QColorDialog, gcolor3, gpick) at 125, 500 and 1000 Hz of
# motion from bench_input_rate (XTest at fixed deadlines), as CPU per second
# of dragging and per frame the program presented (XDamage); ours also with
# its pointer moves unpaced (TINTWELL_POINTER_PACING=off) beside it.
# --quick takes fewer and shorter samples (a check of the script, not figures).
# --keep-shots DIR keeps a screenshot of the screen once the windows stand at
# each scale, and one of every step whose preview did not change.
set -euo pipefail
# shellcheck source=scripts/lib/packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/packages.sh"

build=1
shots=""
repetitions=5
min_time=0.3
runs=5
moves=150
keystrokes=150
rate_runs=5
rate_seconds=0.6
while (($# > 0)); do
    case $1 in
    --no-build) build=0 ;;
    --keep-shots)
        shift
        shots=$(realpath -m "${1:?--keep-shots needs a folder}")
        mkdir -p "$shots"
        ;;
    --quick)
        repetitions=2
        min_time=0.05
        runs=2
        moves=40
        keystrokes=40
        rate_runs=1
        rate_seconds=0.3
        ;;
    *)
        sed -n '5p' "${BASH_SOURCE[0]}" | sed 's/^#  *//' >&2
        exit 2
        ;;
    esac
    shift
done

readonly scales=(1 2 3)
tintwell_install_packages "${TINTWELL_BUILD_PACKAGES[@]}" "${TINTWELL_TEST_BUILD_PACKAGES[@]}" \
    "${TINTWELL_RUN_PACKAGES[@]}" "${TINTWELL_BENCH_PACKAGES[@]}" "${TINTWELL_BENCH_PEER_PACKAGES[@]}"
((build == 0)) || tintwell_build_release
bin=$TINTWELL_ROOT/build/release/bench
for program in bench_drawing bench_picker bench_paints bench_window bench_bare bench_input_rate; do
    [[ -x $bin/$program ]] || tintwell_fail "no $bin/$program (are libbenchmark-dev and" \
        "libxcb-xtest0-dev and libxcb-damage0-dev installed?)"
done

results=$(mktemp -d)
xvfb_pid=""
bus_pid=""
window_pids=()
stop_all() {
    local pid
    for pid in "${window_pids[@]}" "$bus_pid" "$xvfb_pid"; do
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
# Room at scale 3 for ours and the two floors stacked, the dialog beside them
# and the two GTK pickers beside that.
Xvfb -displayfd 3 -screen 0 5200x2700x24 -nolisten tcp \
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

# The colour of one pixel of the screen, "#RRGGBB".
screen_colour() { # x y
    import -silent -window root -crop "1x1+$1+$2" -depth 8 txt:- | sed -n 2p | awk '{ print $3 }'
}

# "changed" when a preview's colour now differs from `before`, "unchanged"
# when not, "-" for a window without a preview.
preview_check() { # "X Y"|- before
    [[ $1 != - ]] || {
        echo -
        return
    }
    local now
    # shellcheck disable=SC2086
    now=$(screen_colour $1)
    if [[ $now != "$2" ]]; then
        echo changed
        return
    fi
    echo unchanged
    [[ -z $shots ]] || import -silent -window root "$shots/unchanged-$(date +%s%N).png"
}

preview_colour() { # "X Y"|-
    # shellcheck disable=SC2086
    if [[ $1 == - ]]; then echo -; else screen_colour $1; fi
}

# The points of $moves steps of `step` pixels back and forth along an arc,
# angles in degrees counter-clockwise from the right; its start first.
arc_points() { # cx cy r degrees0 degrees1 step
    awk -v cx="$1" -v cy="$2" -v r="$3" -v a0="$4" -v a1="$5" -v step="$6" -v moves="$moves" '
        function point(offset,  angle) {
            angle = (a0 + (a1 > a0 ? 1 : -1) * offset * 180 / (3.14159265 * r)) * 3.14159265 / 180
            printf "%d %d\n", cx + r * cos(angle) + 0.5, cy - r * sin(angle) + 0.5
        }
        BEGIN {
            span = (a1 > a0 ? a1 - a0 : a0 - a1) * 3.14159265 * r / 180
            point(0)
            offset = 0; direction = 1
            for (move = 0; move < moves; move++) {
                offset += direction * step
                if (offset > span || offset < 0) {
                    direction = -direction
                    offset += 2 * direction * step
                }
                point(offset)
            }
        }'
}

# CPU per move of one scripted drag: press in the middle of the part, then
# $moves real pointer moves back and forth along it, 7 logical pixels apart;
# on an arc ("arc CX CY R DEG0 DEG1": a ring or a wheel), from its start along
# it and back to the start before the release, so that a handle the press
# must meet stays where it was. Prints the CPU and the preview's check: its
# colour before the press against its colour halfway through the moves (the
# drag may end where it began); the CPU of that pause for the screenshot is
# left out.
drag_cpu() { # pid "X Y W H"|"arc CX CY R DEG0 DEG1" vertical scale ["X Y"|-]
    local pid=$1 vertical=$3 scale=$4 preview=${5:--} script=() move x y
    local fields
    read -r -a fields <<<"$2"
    local step=$((7 * scale)) start_x start_y
    if [[ ${fields[0]} == arc ]]; then
        local points
        mapfile -t points < <(arc_points "${fields[@]:1}" "$step")
        read -r start_x start_y <<<"${points[0]}"
        for ((move = 1; move <= moves; move++)); do
            read -r x y <<<"${points[move]}"
            script+=(mousemove --sync "$x" "$y" sleep 0.004)
        done
    else
        local w h
        read -r x y w h <<<"$2"
        local extent=$w
        ((vertical == 0)) || extent=$h
        start_x=$((x + w / 2)) start_y=$((y + h / 2))
        local offset=2 direction=1
        for ((move = 0; move < moves; move++)); do
            offset=$((offset + direction * step))
            if ((offset > extent - 3 || offset < 2)); then
                direction=$((-direction))
                offset=$((offset + 2 * direction * step))
            fi
            if ((vertical == 0)); then
                script+=(mousemove --sync $((x + offset)) "$start_y" sleep 0.004)
            else
                script+=(mousemove --sync "$start_x" $((y + offset)) sleep 0.004)
            fi
        done
    fi
    # The first half of the moves, six words each.
    local colour halfway=$((moves / 2))
    local half=$((halfway * 6))
    colour=$(preview_colour "$preview")
    xdotool mousemove --sync "$start_x" "$start_y" mousedown 1 sleep 0.3
    local before after check=- pause=0 server server_pause=0
    before=$(cpu_ns "$pid")
    server=$(cpu_ns "$xvfb_pid")
    xdotool "${script[@]:0:half}"
    if [[ $preview != - ]]; then
        pause=$(cpu_ns "$pid")
        server_pause=$(cpu_ns "$xvfb_pid")
        sleep 0.1
        check=$(preview_check "$preview" "$colour")
        pause=$(($(cpu_ns "$pid") - pause))
        server_pause=$(($(cpu_ns "$xvfb_pid") - server_pause))
    fi
    xdotool "${script[@]:half}" sleep 0.3
    after=$(cpu_ns "$pid")
    server=$(($(cpu_ns "$xvfb_pid") - server - server_pause))
    [[ ${fields[0]} != arc ]] || xdotool mousemove --sync "$start_x" "$start_y" sleep 0.1
    xdotool mouseup 1 sleep 0.2
    echo "$(((after - before - pause) / moves)) $check $((server / moves))"
}

# CPU per keystroke typed into a field: a click at its right end, its text
# selected and `start` typed over it, then $keystrokes real key presses, the
# given keys in turn (each changes the text). A GTK window (`activate`) may
# take the first click on it to become active: it is first clicked in the
# middle of the field. With a preview, its colour is
# read before the keys and again halfway through them (that pause's CPU left
# out).
type_cpu() { # pid "X Y W H" start "X Y"|- [activate] key...
    local pid=$1 start=$3 preview=$4 x y w h
    read -r x y w h <<<"$2"
    shift 4
    if [[ $1 == activate ]]; then
        xdotool mousemove --sync $((x + w / 2)) $((y + h / 2)) sleep 0.2 click 1 sleep 0.5
        shift
    fi
    local cycle=("$@")
    xdotool mousemove --sync $((x + w - 4)) $((y + h / 2)) click 1 sleep 0.2 \
        key ctrl+a type --delay 20 "$start"
    sleep 0.3
    # An odd number of keys first, so that the text halfway is not the start's.
    local first=() second=() key halfway=$((keystrokes / 2 | 1))
    for ((key = 0; key < keystrokes; key++)); do
        if ((key < halfway)); then
            first+=("${cycle[key % ${#cycle[@]}]}")
        else
            second+=("${cycle[key % ${#cycle[@]}]}")
        fi
    done
    local colour
    colour=$(preview_colour "$preview")
    local before after check=- pause=0 server server_pause=0
    before=$(cpu_ns "$pid")
    server=$(cpu_ns "$xvfb_pid")
    xdotool key --delay 8 "${first[@]}"
    if [[ $preview != - ]]; then
        pause=$(cpu_ns "$pid")
        server_pause=$(cpu_ns "$xvfb_pid")
        sleep 0.1
        check=$(preview_check "$preview" "$colour")
        pause=$(($(cpu_ns "$pid") - pause))
        server_pause=$(($(cpu_ns "$xvfb_pid") - server_pause))
    fi
    xdotool key --delay 8 "${second[@]}"
    sleep 0.3
    after=$(cpu_ns "$pid")
    server=$(($(cpu_ns "$xvfb_pid") - server - server_pause))
    echo "$(((after - before - pause) / keystrokes)) $check $((server / keystrokes))"
}

# --- The GTK pickers ---------------------------------------------------------
# Their own home, settings and session bus: nothing of this machine's
# settings reaches them (GSettings in memory, no accessibility bridge, the C
# locale's English texts, whose layout the places below are measured on).
peer_home=$results/peers
bus_address=$(dbus-daemon --session --fork --print-address=1 --print-pid=3 3>"$results/bus.pid")
read -r bus_pid <"$results/bus.pid"

# The largest viewable window of a process: "ID X Y W H".
peer_window() { # pid
    local id
    for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
        xdotool getwindowgeometry --shell "$id" | awk -F= -v id="$id" '{ v[$1] = $2 }
            END { print v["WIDTH"] * v["HEIGHT"], id, v["X"], v["Y"], v["WIDTH"], v["HEIGHT"] }'
    done | sort -n | tail -n 1 | cut -d' ' -f2-
}

# Starts a GTK picker at a display scale, puts its window at X Y and writes
# its places as bench_window does, with a "preview-PART X Y" for each part:
# a pixel that shows the colour the part's step changes (clear of the texts
# drawn on it), and for gpick the tab each part is on ("tab-PART X Y"). The places are the pickers' layouts at
# their default window sizes, in logical pixels from the window's corner.
start_peer() { # gcolor3|gpick scale x y out
    local name=$1 scale=$2 home=$peer_home/$1
    rm -rf "$home"
    mkdir -p "$home"/config/gpick "$home"/data "$home"/cache "$home"/config-dirs
    # gpick's picker tab with its HSV sliders and its input field open.
    cat >"$home/config/gpick/settings.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?><root><gpick type="dynv"><main type="dynv"><color_source type="string">color_picker</color_source><window type="dynv"><height type="int32">447</height><width type="int32">640</width><x type="int32">0</x><y type="int32">0</y></window></main><picker type="dynv"><expander type="dynv"><hsv type="bool">true</hsv><input type="bool">true</input></expander></picker></gpick></root>
XML
    env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
        XDG_CACHE_HOME="$home/cache" XDG_CONFIG_DIRS="$home/config-dirs" \
        DBUS_SESSION_BUS_ADDRESS="$bus_address" GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 \
        GDK_BACKEND=x11 GDK_SCALE="$scale" LC_ALL=C.UTF-8 LANGUAGE= \
        "$name" </dev/null >"$results/$name-$scale.log" 2>&1 &
    window_pids+=("$!")
    local attempt window=""
    for ((attempt = 0; attempt < 100; attempt++)); do
        window=$(peer_window "${window_pids[-1]}")
        [[ -z $window ]] || break
        sleep 0.1
    done
    [[ -n $window ]] || tintwell_fail "$name showed no window: $(tail -n 5 "$results/$name-$scale.log")"
    read -r id _ _ _ _ <<<"$window"
    xdotool windowmove "$id" "$3" "$4"
    sleep 0.5
    read -r _ x y _ _ < <(peer_window "${window_pids[-1]}")
    # GDK takes the keyboard through a 1 x 1 child of the window, which a
    # window manager would focus: that child takes the X focus.
    local focus
    focus=$(xwininfo -id "$id" -children | awk '/ 1x1\+-1\+-1 / { print $1; exit }')
    echo "window ${focus:-$id}" >"$5"
    awk -v name="$name" -v x="$x" -v y="$y" -v s="$scale" '
        function at(dx, dy) { return sprintf("%d %d", x + dx * s + 0.5, y + dy * s + 0.5) }
        function box(dx, dy, w, h) { return at(dx, dy) sprintf(" %d %d", w * s, h * s) }
        BEGIN {
            if (name == "gcolor3") {
                # The hue ring about its centre, the triangle inside it: a line
                # through the triangle along its axis; the "current" half of
                # the swatch under them; the colour-name entry.
                print "map " box(85.5, 143.5, 92, 40 + 1 / s)
                print "bar arc " at(117.5, 163.5) sprintf(" %d 0 100", 79.5 * s + 0.5)
                print "hex " box(312, 241, 154, 34)
                for (part = 0; part < 3; part++)
                    print "preview-" (part == 0 ? "map" : part == 1 ? "bar" : "hex") " " at(140, 276)
            } else {
                # The scheme tab: the wheel, its main handle at the bottom,
                # the first colour of the scheme. The picker tab: the hue
                # slider, the first swatch, the input field and its colour.
                print "map arc " at(85.5, 280.5) sprintf(" %d 270 170", 73 * s + 0.5)
                print "tab-map " at(193, 47)
                print "preview-map " at(62, 90)
                print "bar " box(156, 107, 200, 15)
                print "tab-bar " at(59, 47)
                print "preview-bar " at(90, 118)
                print "hex " box(210, 309, 240, 32)
                print "tab-hex " at(59, 47)
                print "preview-hex " at(222, 357)
            }
        }' >>"$5"
}

# A place from a file of places: the line's fields after its name, or nothing.
places() { awk -v name="$2" '$1 == name { sub(/^[^ ]+ /, ""); print }' "$1"; }

# The X focus for a GTK window, before each of its steps: the Qt windows take
# it when clicked, and with no window manager nothing gives it back.
focus_peer() { # file
    local window
    window=$(places "$1" window)
    [[ -z $window ]] || xdotool windowfocus "$window" sleep 0.2
}

# A click on the tab that holds a part, for a window with tabs.
show_part() { # file part
    local tab
    tab=$(places "$1" "tab-$2")
    # shellcheck disable=SC2086
    [[ -z $tab ]] || xdotool mousemove --sync $tab click 1 sleep 0.3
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
    # Ours with its pointer moves unpaced, for the input rates (scales 1, 2).
    unpaced_pid=""
    if ((scale <= 2)); then
        TINTWELL_POINTER_PACING=off start_window picker 0 870 "$scale" \
            "$results/unpaced-places-$scale.txt"
        unpaced_pid=${window_pids[-1]}
    fi
    start_peer gcolor3 "$scale" $((980 * scale)) 0 "$results/gcolor3-places-$scale.txt"
    gcolor3_pid=${window_pids[-1]}
    start_peer gpick "$scale" $((980 * scale)) $((340 * scale)) "$results/gpick-places-$scale.txt"
    gpick_pid=${window_pids[-1]}
    sleep 0.5
    [[ -z $shots ]] || import -silent -window root "$shots/screen-$scale.png"
    # Who takes which steps: name, process, file of places. The dialog has no
    # hex field; on the idle window no field takes a key, so one keystroke
    # row stands for both fields.
    step_windows=("ours $picker_pid picker" "dialog $dialog_pid dialog" "floor $floor_pid floor"
        "idle $idle_pid idle" "gcolor3 $gcolor3_pid gcolor3" "gpick $gpick_pid gpick")
    hex_windows=("ours $picker_pid picker" "floor $floor_pid floor")
    for ((run = 0; run < runs; run++)); do
        for part in map bar; do
            vertical=0
            [[ $part == bar ]] && vertical=1
            for window in "${step_windows[@]}"; do
                read -r name pid file <<<"$window"
                file=$results/$file-places-$scale.txt
                focus_peer "$file"
                show_part "$file" $part
                preview=$(places "$file" "preview-$part")
                read -r cpu check server < <(drag_cpu "$pid" "$(places "$file" $part)" $vertical \
                    "$scale" "${preview:--}")
                echo "xdrag $scale $name-$part $cpu $check $server"
            done
        done
        # The same texts and keys as bench_picker's keystrokes offscreen; the
        # floors' red and hex fields take ours. gcolor3 applies its entry on
        # Enter: each new text is followed by one; gpick shows the colour of
        # its field's text as it is typed, whenever the text is a colour.
        for window in "${step_windows[@]}"; do
            read -r name pid file <<<"$window"
            file=$results/$file-places-$scale.txt
            case $name in
            dialog) echo "xkey $scale dialog-html $(type_cpu "$pid" "$(places "$file" html)" \
                "#12345" - b BackSpace)" ;;
            gcolor3 | gpick)
                focus_peer "$file"
                show_part "$file" hex
                keys=(BackSpace 6 BackSpace b)
                [[ $name == gpick ]] || keys=(Return BackSpace 6 Return BackSpace b)
                read -r cpu check server < <(type_cpu "$pid" "$(places "$file" hex)" "#12345b" \
                    "$(places "$file" preview-hex)" activate "${keys[@]}")
                echo "xkey $scale $name-hex $cpu $check $server"
                ;;
            *) echo "xkey $scale $name-decimal $(type_cpu "$pid" "$(places "$file" decimal)" 12 - \
                5 BackSpace)" ;;
            esac
        done
        for window in "${hex_windows[@]}"; do
            read -r name pid file <<<"$window"
            echo "xkey $scale $name-hex $(type_cpu "$pid" \
                "$(places "$results/$file-places-$scale.txt" hex)" 12345 - b BackSpace)"
        done
    done >>"$results/xvfb.txt"
    # Input rates: the same parts dragged by bench_input_rate, along the same
    # lines (along the middle of the part) and arcs, at 1200 logical pixels a
    # second at every rate, so that each motion at 1000 Hz moves the pointer.
    rate_windows=("ours $picker_pid picker" "unpaced $unpaced_pid unpaced"
        "dialog $dialog_pid dialog" "gcolor3 $gcolor3_pid gcolor3" "gpick $gpick_pid gpick")
    ((scale > 2)) || for ((run = 0; run < rate_runs; run++)); do
        echo "Xvfb, scale $scale: input rates, run $((run + 1)) of $rate_runs" >&2
        for part in map bar; do
            for window in "${rate_windows[@]}"; do
                read -r name pid file <<<"$window"
                file=$results/$file-places-$scale.txt
                focus_peer "$file"
                show_part "$file" $part
                read -r -a place <<<"$(places "$file" $part)"
                if [[ ${place[0]} == arc ]]; then
                    path=(--arc "${place[@]:1}" --return)
                else
                    read -r x y w h <<<"${place[*]}"
                    path=(--line $((x + 2)) $((y + h / 2)) $((x + w - 3)) $((y + h / 2)))
                    [[ $part == map ]] ||
                        path=(--line $((x + w / 2)) $((y + 2)) $((x + w / 2)) $((y + h - 3)))
                fi
                preview=$(places "$file" "preview-$part")
                # shellcheck disable=SC2206
                [[ -z $preview ]] || path+=(--preview $preview)
                for rate in 125 500 1000; do
                    echo "xrate $scale $name-$part $rate $rate_seconds $("$bin/bench_input_rate" \
                        --pid "$pid" --server-pid "$xvfb_pid" --rate $rate \
                        --seconds "$rate_seconds" \
                        --speed $((1200 * scale)) "${path[@]}")"
                done
            done
        done
    done >>"$results/xvfb.txt"
    for pid in "$picker_pid" "$dialog_pid" "$floor_pid" "$idle_pid" $unpaced_pid "$gcolor3_pid" \
        "$gpick_pid"; do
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
            program=bench_window
            [[ $kind != bare && $kind != label ]] || program=bench_bare
            for attempt in 1 2 3; do
                started=$(date +%s.%N)
                if QT_SCALE_FACTOR=$scale timeout 30 /usr/bin/time -f '%M' -o "$results/rss.txt" \
                    "$bin/$program" "$kind" --size "$width" "$height" --quit-after-first-paint \
                    </dev/null >"$results/startup.txt" 2>/dev/null; then
                    break
                fi
                ((attempt < 3)) || tintwell_fail "$program $kind did not paint"
            done
            read -r _ painted cpu < <(grep '^painted ' "$results/startup.txt")
            echo "startup $scale $kind $(awk -v a="$started" -v b="$painted" \
                'BEGIN { printf "%.0f", (b - a) * 1e6 }') $(tail -n 1 "$results/rss.txt") $((cpu / 1000))"
        done
    done >>"$results/xvfb.txt"
done

python3 "$TINTWELL_ROOT/bench/table.py" "$results"
