#!/usr/bin/env bash
# The map cursor on a Wayland compositor with a pointer: the program as a
# native client of a headless sway at a display scale, the pointer moved onto
# the map through wayvnc, and the cursor's picture, as sway draws it into its
# own screenshot (grim -c), centred on the pointer's device pixel:
#
#   tests/wayland/run-map-cursor-check.sh BINARY SCALE
#
# sway refuses root: as root the desktop runs as nobody.
set -euo pipefail
binary=${1:?usage: run-map-cursor-check.sh BINARY SCALE}
scale=${2:?usage: run-map-cursor-check.sh BINARY SCALE}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

if [[ ${3-} != --on-the-desktop ]]; then
    # shellcheck source=../../scripts/lib/contained.sh
    source "$here/../../scripts/lib/contained.sh"
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    # The build tree may lie where nobody cannot reach; the program links
    # only system libraries besides its own.
    cp "$binary" "$work/tintwell"
    cp "$0" "$here/cursor_ring.py" "$here/../../scripts/lib/rfb_click.py" "$work/"
    command=(bash "$work/run-map-cursor-check.sh" "$work/tintwell" "$scale" --on-the-desktop "$work")
    if ((EUID == 0)); then
        chown -R nobody:nogroup "$work"
        chmod 700 "$work"
        command=(setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env "${command[@]}")
    fi
    # sway, wayvnc and the program end with the check, however it ends.
    contained_run "${command[@]}"
    exit
fi
work=$4
export HOME=$work XDG_RUNTIME_DIR=$work/run
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
pids=()
# shellcheck disable=SC2317 # called by the trap
stop_all() {
    local index
    for ((index = ${#pids[@]} - 1; index >= 0; index--)); do
        kill "${pids[index]}" 2>/dev/null || true
        wait "${pids[index]}" 2>/dev/null || true
    done
}
trap stop_all EXIT
wait_for() {
    local _
    for _ in $(seq 200); do
        eval "$1" && return 0
        sleep 0.05
    done
    echo "timed out: $1" >&2
    return 1
}

# The window at the top left, without a border: the map's top left is then
# 8 logical pixels in.
cat >"$work/sway.conf" <<CONFIG
output HEADLESS-1 resolution 1024x768 position 0 0 scale $scale bg #808080 solid_color
default_border none
default_floating_border none
for_window [app_id="org.example.tintwell"] floating enable, move position 0 0
CONFIG
WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
pids+=($!)
wait_for "[[ -S $XDG_RUNTIME_DIR/wayland-1 ]]"
export WAYLAND_DISPLAY=wayland-1
# wayvnc gives the seat its pointer.
wayvnc -u "$XDG_RUNTIME_DIR/vnc" >"$work/wayvnc.log" 2>&1 &
pids+=($!)
wait_for "[[ -S $XDG_RUNTIME_DIR/vnc ]]"
QT_QPA_PLATFORM=wayland "$work/tintwell" >"$work/tintwell.log" 2>&1 &
pids+=($!)

# A point inside the map, in device pixels (the output's own).
point=$(/usr/bin/python3 -c "print(round(112 * $scale))")
# The map is on screen once its top left corner is no longer the background.
corner=$(/usr/bin/python3 -c "print(round(10 * $scale))")
map_shown() {
    grim -t ppm -g "$corner,$corner 1x1" - 2>/dev/null | tail -c 3 | od -An -tx1 |
        grep -qv '80 80 80'
}
wait_for map_shown
/usr/bin/python3 "$work/cursor_ring.py" "$XDG_RUNTIME_DIR/vnc" "$point" "$scale" "$work"
