#!/usr/bin/env bash
# Picks colours through a real desktop portal, end to end, as on a Wayland
# desktop: a headless sway as an unprivileged user, its own session bus,
# pipewire, xdg-desktop-portal with its wlr and gtk backends, and clicks sent
# through wayvnc as a person at a VNC client would send them. The picks are
# made first by the portal client alone (tests/portal_probe), then through the
# program's eyedropper button; the screen behind is a background of known
# colours, and each pick must bring exactly the colour under its click (into
# the probe's output, and onto the window's swatch).
#
#   sudo scripts/pick-through-real-portal.sh
#
# Run as root: it installs what is missing and runs the desktop as `nobody`
# (sway refuses root). Not part of the test suite: about 5 s per pick.
set -euo pipefail

# The points clicked and the colours the background has there.
readonly WIDTH=1024 HEIGHT=768
readonly LEFT_COLOUR=3A7BD5 RIGHT_COLOUR=E0482B
readonly POINTS=("200 300 $LEFT_COLOUR" "800 500 $RIGHT_COLOUR" "511 10 $LEFT_COLOUR"
    "512 10 $RIGHT_COLOUR")
# The window at the top left without a border (logical pixels, scale 1): its
# eyedropper button and its swatch, and points beside it to pick from.
readonly EYEDROPPER=(366 160) SWATCH=(320 160)
readonly WINDOW_POINTS=("800 600 $RIGHT_COLOUR" "200 600 $LEFT_COLOUR")

on_the_desktop() {
    local work=$1 probe=$2 tintwell=$3 here=$4
    export HOME=$work/home XDG_RUNTIME_DIR=$work/run
    mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    # What this run started, for the trap at exit.
    pids=()
    # shellcheck disable=SC2317 # called by the trap
    stop_all() {
        # The last started first; the services the bus started end with it.
        local index pid _
        for ((index = ${#pids[@]} - 1; index >= 0; index--)); do
            pid=${pids[index]}
            kill "$pid" 2>/dev/null || continue
            for _ in $(seq 50); do
                kill -0 "$pid" 2>/dev/null || break
                sleep 0.1
            done
            kill -KILL "$pid" 2>/dev/null || true
        done
    }
    trap stop_all EXIT
    wait_for_socket() {
        local _
        for _ in $(seq 200); do
            [[ -S $1 ]] && return 0
            sleep 0.05
        done
        echo "no socket $1" >&2
        return 1
    }

    dbus-daemon --session --address="unix:path=$XDG_RUNTIME_DIR/bus" --nofork \
        >"$work/dbus.log" 2>&1 &
    pids+=($!)
    wait_for_socket "$XDG_RUNTIME_DIR/bus"
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$XDG_RUNTIME_DIR/bus

    # A pointer drawn into the capture must not hide the pixel under it.
    /usr/bin/python3 "$here/lib/ring_cursor.py" "$work/icons/ring"
    export XCURSOR_PATH=$work/icons XCURSOR_THEME=ring XCURSOR_SIZE=24
    cat >"$work/sway.conf" <<EOF
output HEADLESS-1 resolution ${WIDTH}x${HEIGHT} position 0 0 scale 1 bg $work/background.png stretch
seat seat0 xcursor_theme ring 24
default_border none
default_floating_border none
for_window [app_id="org.example.tintwell"] floating enable, move position 0 0
EOF
    WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
        sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
    pids+=($!)
    wait_for_socket "$XDG_RUNTIME_DIR/wayland-1"
    export WAYLAND_DISPLAY=wayland-1 XDG_CURRENT_DESKTOP=sway XDG_SESSION_TYPE=wayland
    # The portal and its backends are started by the bus: they must see the desktop.
    dbus-update-activation-environment WAYLAND_DISPLAY XDG_CURRENT_DESKTOP XDG_SESSION_TYPE \
        XDG_RUNTIME_DIR XCURSOR_PATH XCURSOR_THEME XCURSOR_SIZE

    # xdg-desktop-portal-wlr exits without pipewire.
    pipewire >"$work/pipewire.log" 2>&1 &
    pids+=($!)
    wait_for_socket "$XDG_RUNTIME_DIR/pipewire-0"
    # wayvnc gives the seat a pointer, which the portal's point chooser follows.
    wayvnc -u "$XDG_RUNTIME_DIR/vnc" >"$work/wayvnc.log" 2>&1 &
    pids+=($!)
    wait_for_socket "$XDG_RUNTIME_DIR/vnc"
    /usr/libexec/xdg-desktop-portal >"$work/portal.log" 2>&1 &
    pids+=($!)
    gdbus wait --session --timeout 20 org.freedesktop.portal.Desktop

    click() {
        /usr/bin/python3 "$here/lib/rfb_click.py" "$XDG_RUNTIME_DIR/vnc" "$1" "$2"
    }
    # The backend's point chooser (slurp) is up once it has a surface to click on.
    # Without a PID namespace another run's chooser is in sight too: this
    # desktop's has its runtime directory.
    chooser_is_up() {
        local pid
        for pid in $(pgrep -u "$(id -u)" -x slurp); do
            grep -qszxF "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" "/proc/$pid/environ" && return 0
        done
        return 1
    }
    click_when_chooser_is_up() {
        local _
        for _ in $(seq 100); do
            chooser_is_up && break
            sleep 0.1
        done
        sleep 0.5
        click "$1" "$2"
    }
    # The hex digits of the screen's pixel at a point, as sway shows it.
    pixel_at() {
        grim -t ppm -g "$1,$2 1x1" - | tail -c 3 | od -An -tx1 | tr -d ' \n' | tr a-f A-F
    }

    echo "-- the portal client alone (tests/portal_probe)"
    "$probe"
    local failures=0 passes=0 point x y expected
    for point in "${POINTS[@]}"; do
        read -r x y expected <<<"$point"
        local started=$SECONDS
        "$probe" --pick --limit 30000 >"$work/pick.out" 2>"$work/pick.err" &
        local pick=$!
        click_when_chooser_is_up "$x" "$y"
        wait "$pick" || true
        local answer
        answer=$(grep -v '^availability' "$work/pick.out" || true)
        if [[ $answer == "picked #$expected" ]]; then
            echo "at $x,$y: $answer, as painted there ($((SECONDS - started)) s)"
            passes=$((passes + 1))
        else
            echo "at $x,$y: '$answer' where #$expected is painted" >&2
            cat "$work/pick.err" >&2
            failures=$((failures + 1))
        fi
    done

    echo "-- the program's eyedropper"
    QT_QPA_PLATFORM=wayland "$tintwell" >"$work/tintwell.log" 2>&1 &
    pids+=($!)
    local _
    for _ in $(seq 100); do
        [[ $(pixel_at 10 10) != "$LEFT_COLOUR" ]] && break
        sleep 0.1
    done
    for point in "${WINDOW_POINTS[@]}"; do
        read -r x y expected <<<"$point"
        local started=$SECONDS shown=
        click "${EYEDROPPER[@]}"
        click_when_chooser_is_up "$x" "$y"
        for _ in $(seq 100); do
            shown=$(pixel_at "${SWATCH[@]}")
            [[ $shown == "$expected" ]] && break
            sleep 0.1
        done
        if [[ $shown == "$expected" ]]; then
            echo "at $x,$y: the swatch shows #$shown, as painted there ($((SECONDS - started)) s)"
            passes=$((passes + 1))
        else
            echo "at $x,$y: the swatch shows #$shown where #$expected is painted" >&2
            failures=$((failures + 1))
        fi
    done
    echo "$passes passed, $failures failed"
    ((failures == 0))
}

if [[ ${1-} == --on-the-desktop ]]; then
    shift
    on_the_desktop "$@"
    exit
fi

# shellcheck source=lib/packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/packages.sh"
cd "$TINTWELL_ROOT"
((EUID == 0)) || tintwell_fail "run as root: it installs packages and runs the desktop as nobody"
tintwell_install_packages "${TINTWELL_BUILD_PACKAGES[@]}" "${TINTWELL_TEST_BUILD_PACKAGES[@]}" \
    "${TINTWELL_RUN_PACKAGES[@]}" "${TINTWELL_REAL_PORTAL_PACKAGES[@]}"
[[ -x build/release/tests/portal_probe && -x build/release/tintwell ]] || tintwell_build_release

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Two halves of known colours, the border between columns 511 and 512.
convert -size "${WIDTH}x${HEIGHT}" "xc:#$LEFT_COLOUR" -fill "#$RIGHT_COLOUR" \
    -draw "rectangle $((WIDTH / 2)),0 $((WIDTH - 1)),$((HEIGHT - 1))" "$work/background.png"
cp build/release/tests/portal_probe build/release/tintwell "$work/"
cp -r scripts/lib "$work/lib"
cp "$0" "$work/pick-through-real-portal.sh"
chown -R nobody:nogroup "$work"
chmod 700 "$work"
# shellcheck source=lib/contained.sh
source scripts/lib/contained.sh
# The desktop and the services its bus starts end with this script, however it ends.
# The change of user clears the parent-death signal that contained_run gives,
# so setpriv sets it again after: else the desktop outlives a killed script.
contained_run setpriv --reuid=nobody --regid=nogroup --clear-groups --reset-env --pdeathsig KILL \
    bash "$work/pick-through-real-portal.sh" --on-the-desktop "$work" "$work/portal_probe" \
    "$work/tintwell" "$work"
