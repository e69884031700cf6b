#!/usr/bin/env bash
# Screenshots of the window under a private X server after every kind of step,
# at display scales 1, 1.5 and 2, compared pixel for pixel:
#
#   bench/pixel-identity.sh [--keep DIR] BINARY OTHER_BINARY | BINARY REFERENCE_DIR | --write BINARY DIR
#
# Two programs: both are put through the same steps and every screenshot of
# the one must equal the other's (ImageMagick's `compare -metric AE`, zero
# pixels differing). A program and a folder: its screenshots must equal the
# PNGs there (bench/pixel-reference holds those of the last change that
# altered no pixel). --write saves the program's screenshots into DIR.
# --keep DIR keeps every screenshot and, where two differ, a picture of where.
#
# The steps, one screenshot after each, with real XTest input from xdotool:
# the first frame, a press on the map, a press on the bar, BackSpace and then
# a digit in the red field, BackSpace and then a digit in the hex field, the
# web-safe check box switched on, the hex field's context menu, and the
# message box of 999 typed into the green field. The whole screen is taken, so the
# menu and the box are in the picture; the pointer rests outside the window,
# where no tool tip opens.
set -euo pipefail
# shellcheck source=scripts/lib/packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib/packages.sh"

usage() {
    sed -n '5p' "${BASH_SOURCE[0]}" | sed 's/^#  *//' >&2
    exit 2
}

keep=""
write=0
while (($# > 0)); do
    case $1 in
    --keep)
        keep=${2:?--keep needs a folder}
        shift 2
        ;;
    --write)
        write=1
        shift
        ;;
    -*) usage ;;
    *) break ;;
    esac
done
(($# == 2)) || usage
first=$1
second=$2
[[ -x $first ]] || tintwell_fail "no program at $first"
if ((write == 0)) && [[ ! -d $second && ! -x $second ]]; then
    tintwell_fail "$second is neither a program nor a folder of screenshots"
fi

readonly scales=(1 1.5 2)
readonly caption='カラー'
tintwell_install_packages "${TINTWELL_RUN_PACKAGES[@]}" "${TINTWELL_SCREENSHOT_PACKAGES[@]}"

workdir=$(mktemp -d)
xvfb_pid=""
app_pid=""
stop() { # pid
    if [[ -n $1 ]]; then
        kill "$1" 2>/dev/null || true
        wait "$1" 2>/dev/null || true
    fi
}
stop_all() {
    stop "$app_pid"
    stop "$xvfb_pid"
    rm -rf "$workdir"
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
mkdir -m 700 "$workdir/runtime"
export XDG_RUNTIME_DIR=$workdir/runtime
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

# One X server per scale, 800 x 600 logical pixels: room for the window, its
# menu and its message box.
start_xvfb() { # scale
    local size
    size=$(awk -v s="$1" 'BEGIN { printf "%dx%d", 800 * s, 600 * s }')
    rm -f "$workdir/display"
    mkfifo "$workdir/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp \
        3>"$workdir/display" </dev/null >"$workdir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local number=""
    read -r -t 30 number <"$workdir/display" || true
    [[ -n $number ]] || tintwell_fail "Xvfb did not start: $(cat "$workdir/xvfb.log")"
    export DISPLAY=":$number"
}

# The whole screen once two pictures 0.1 s apart agree: painting is over, and
# a caret that has just been moved stays lit for half a second.
capture() { # output.png
    local attempt
    import -silent -window root "ppm:$workdir/previous.ppm"
    for ((attempt = 0; attempt < 30; attempt++)); do
        sleep 0.1
        import -silent -window root "ppm:$workdir/current.ppm"
        cmp -s "$workdir/previous.ppm" "$workdir/current.ppm" && break
        mv "$workdir/current.ppm" "$workdir/previous.ppm"
    done
    convert "$workdir/current.ppm" -strip -define png:exclude-chunks=date,time "png:$1"
}

# Puts one program through the steps at one scale; screenshots into a folder.
shoot() { # binary scale folder
    local binary=$1 scale=$2 folder=$3
    mkdir -p "$folder"
    QT_SCALE_FACTOR=$scale "$binary" </dev/null >"$workdir/app.log" 2>&1 &
    app_pid=$!
    local window="" attempt
    for ((attempt = 0; attempt < 150; attempt++)); do
        window=$(xdotool search --onlyvisible --name "$caption" 2>/dev/null | head -n 1) || true
        [[ -n $window ]] && break
        kill -0 "$app_pid" 2>/dev/null || tintwell_fail "$binary exited: $(cat "$workdir/app.log")"
        sleep 0.1
    done
    [[ -n $window ]] || tintwell_fail "$binary showed no window named '$caption'"
    local origin_x origin_y
    read -r origin_x origin_y < <(xwininfo -id "$window" | awk '
        /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
        END { print x, y }')
    # A point of the window in logical pixels, in device pixels of the screen.
    at() { awk -v x="$1" -v y="$2" -v s="$scale" -v ox="$origin_x" -v oy="$origin_y" \
        'BEGIN { printf "%d %d", ox + x * s + 0.5, oy + y * s + 0.5 }'; }
    rest() { xdotool mousemove 2 2; }
    click() { # x y [button]
        # shellcheck disable=SC2046
        xdotool mousemove --sync $(at "$1" "$2") click "${3:-1}"
        [[ ${3:-1} == 3 ]] || rest
    }
    key() { xdotool key --window "$window" "$@"; }
    rest
    capture "$folder/1-start.png"
    click 158 68 # the map, above left of its middle
    capture "$folder/2-map-press.png"
    click 244 78 # the bar, in its upper third
    capture "$folder/3-bar-press.png"
    click 350 17 # the red field
    key End BackSpace
    capture "$folder/4-decimal-backspace.png"
    key 7
    capture "$folder/5-decimal-digit.png"
    click 340 129 # the hex field
    key End BackSpace
    capture "$folder/6-hex-backspace.png"
    key c
    capture "$folder/7-hex-digit.png"
    click 32 248 # the web-safe check box
    capture "$folder/8-web-safe-on.png"
    click 340 129 3 # the hex field's context menu
    capture "$folder/9-context-menu.png"
    xdotool key Escape
    rest
    click 350 41 # the green field, 999 typed over its text: its message box
    key ctrl+a 9 9 9
    capture "$folder/10-message-box.png"
    stop "$app_pid"
    app_pid=""
}

result=0
for scale in "${scales[@]}"; do
    start_xvfb "$scale"
    echo "scale $scale: $first" >&2
    shoot "$first" "$scale" "$workdir/first/$scale"
    if ((write == 0)) && [[ ! -d $second ]]; then
        echo "scale $scale: $second" >&2
        shoot "$second" "$scale" "$workdir/second/$scale"
    fi
    stop "$xvfb_pid"
    xvfb_pid=""
done

if ((write == 1)); then
    for scale in "${scales[@]}"; do
        mkdir -p "$second/$scale"
        cp "$workdir/first/$scale"/*.png "$second/$scale/"
    done
    echo "screenshots of $first written to $second"
    exit 0
fi

expected=$workdir/second
[[ -d $second ]] && expected=$second
for scale in "${scales[@]}"; do
    for shot in "$workdir/first/$scale"/*.png; do
        name=$(basename "$shot" .png)
        other=$expected/$scale/$name.png
        if [[ ! -f $other ]]; then
            echo "scale $scale, $name: no $other"
            result=1
            continue
        fi
        differing=$(compare -metric AE "$shot" "$other" null: 2>&1 || true)
        if [[ $differing == 0 ]]; then
            echo "scale $scale, $name: identical"
        else
            echo "scale $scale, $name: $differing pixels differ"
            result=1
            if [[ -n $keep ]]; then
                mkdir -p "$keep/$scale"
                compare "$shot" "$other" "$keep/$scale/$name-difference.png" 2>/dev/null || true
            fi
        fi
    done
done
if [[ -n $keep ]]; then
    mkdir -p "$keep"
    cp -r "$workdir/first" "$keep/"
    [[ -d $workdir/second ]] && cp -r "$workdir/second" "$keep/"
fi
exit "$result"
