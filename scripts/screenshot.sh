#!/usr/bin/env bash
# Takes a picture of Tintwell's window on a private X server, no display of
# one's own needed:
#
#   scripts/screenshot.sh [--scale 1|1.25|1.5|2|3] [--colour RRGGBB] [--binary PATH] [OUTPUT.png]
#
# Defaults: display scale 1, the colour C04080 typed into the hex field,
# build/release/tintwell (built first if missing), docs/screenshot.png, or
# docs/screenshot@SCALEx.png at another scale. --colour "" leaves the start colour.
set -euo pipefail
# shellcheck source=lib/packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/packages.sh"

usage() {
    sed -n '5p' "${BASH_SOURCE[0]}" | sed 's/^#  *//'
}

scale=1
colour=C04080
binary=""
output=""
while (($# > 0)); do
    case $1 in
    --scale)
        scale=${2:?--scale needs 1, 1.25, 1.5, 2 or 3}
        shift 2
        ;;
    --colour)
        colour=${2?--colour needs six hex digits or ""}
        shift 2
        ;;
    --binary)
        binary=${2:?--binary needs a path}
        shift 2
        ;;
    -h | --help)
        usage
        exit 0
        ;;
    -*)
        usage >&2
        exit 2
        ;;
    *)
        output=$1
        shift
        ;;
    esac
done

# A screen of 1280 x 800 logical pixels at every scale.
case $scale in
1) screen=1280x800x24 ;;
1.25) screen=1600x1000x24 ;;
1.5) screen=1920x1200x24 ;;
2) screen=2560x1600x24 ;;
3) screen=3840x2400x24 ;;
*) tintwell_fail "--scale must be 1, 1.25, 1.5, 2 or 3, not '$scale'" ;;
esac
if [[ $scale == 1 ]]; then
    output=${output:-$TINTWELL_ROOT/docs/screenshot.png}
else
    output=${output:-$TINTWELL_ROOT/docs/screenshot@${scale}x.png}
fi

packages=("${TINTWELL_RUN_PACKAGES[@]}" "${TINTWELL_SCREENSHOT_PACKAGES[@]}")
build=0
if [[ -z $binary ]]; then
    binary=$TINTWELL_ROOT/build/release/tintwell
    if [[ ! -x $binary ]]; then
        packages+=("${TINTWELL_BUILD_PACKAGES[@]}")
        build=1
    fi
fi
tintwell_install_packages "${packages[@]}"
((build == 0)) || tintwell_build_program
[[ -x $binary ]] || tintwell_fail "no program at $binary"

workdir=$(mktemp -d)
xvfb_pid=""
app_pid=""
stop_all() {
    local pid
    for pid in "$app_pid" "$xvfb_pid"; do
        if [[ -n $pid ]]; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$workdir"
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Xvfb picks a free display itself and writes its number once it accepts
# clients, so there is neither a race for :99 nor a wait for a socket.
mkfifo "$workdir/display"
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp \
    3>"$workdir/display" </dev/null >"$workdir/xvfb.log" 2>&1 &
xvfb_pid=$!
display_number=""
read -r -t 30 display_number <"$workdir/display" || true
[[ -n $display_number ]] || tintwell_fail "Xvfb did not start: $(cat "$workdir/xvfb.log")"

mkdir -m 700 "$workdir/runtime"
# No window manager: the window has no frame, and it is cropped as it is.
env -u WAYLAND_DISPLAY DISPLAY=":$display_number" QT_QPA_PLATFORM=xcb \
    QT_SCALE_FACTOR="$scale" XDG_RUNTIME_DIR="$workdir/runtime" \
    "$binary" </dev/null >"$workdir/app.log" 2>&1 &
app_pid=$!
export DISPLAY=":$display_number"

app_output() {
    if [[ -s $workdir/app.log ]]; then
        echo "; it printed:"
        cat "$workdir/app.log"
    fi
}

window=""
for ((attempt = 0; attempt < 150; attempt++)); do
    # By the process, not the title, which some locales of the caller cannot match.
    window=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -n 1) || true
    [[ -n $window ]] && break
    kill -0 "$app_pid" 2>/dev/null ||
        tintwell_fail "$binary exited before showing its window$(app_output)"
    sleep 0.2
done
[[ -n $window ]] || tintwell_fail "no window of $binary within 30 s$(app_output)"

window_geometry() {
    xwininfo -id "$window" | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /Width:/ { w = $NF }
        /Height:/ { h = $NF }
        END { printf "%sx%s+%s+%s\n", w, h, x, y }'
}

# Types the colour into the hex field as a user would, then clicks the
# swatch, which takes the focus and changes nothing, so no field shows a caret.
if [[ -n $colour ]]; then
    [[ $colour =~ ^[0-9A-Fa-f]{6}$ ]] || tintwell_fail "--colour takes six hex digits, not '$colour'"
    # Logical pixels to device pixels; the scale need not be whole.
    device() { awk -v logical="$1" -v scale="$scale" 'BEGIN { printf "%d", logical * scale + 0.5 }'; }
    # The hex field's and the swatch's centres in logical pixels.
    xdotool mousemove --window "$window" "$(device 320)" "$(device 129)" click 1
    xdotool key --window "$window" ctrl+a
    xdotool type --window "$window" --delay 50 "$colour"
    xdotool mousemove --window "$window" "$(device 320)" "$(device 160)" click 1
    xdotool mousemove --window "$window" "$(device 200)" "$(device 260)"
fi

# The first frames may still be painting: take pictures until two in a row
# are the same.
capture() {
    import -silent -window root -crop "$(window_geometry)" +repage "ppm:$1"
}
capture "$workdir/previous.ppm"
for ((attempt = 0; attempt < 20; attempt++)); do
    sleep 0.3
    capture "$workdir/current.ppm"
    cmp -s "$workdir/previous.ppm" "$workdir/current.ppm" && break
    mv "$workdir/current.ppm" "$workdir/previous.ppm"
done

mkdir -p "$(dirname "$output")"
# Without date chunks the same window gives the same file.
convert "$workdir/previous.ppm" -strip -define png:exclude-chunks=date,time "png:$output"
echo "$output: $(window_geometry | cut -d+ -f1) pixels at display scale $scale"
