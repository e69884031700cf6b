# shellcheck shell=bash
# A private X server for the desktop checks, with a work folder of their own:
#
#   private_work_start           makes $private_work (only where the check
#                                wants it before the server)
#   private_display_start SCREEN starts Xvfb with one screen of that size
#                                (e.g. 1280x800x24) on a free display number
#                                and exports DISPLAY for Qt's xcb platform at
#                                scale 1
#   private_network_start ARGS   runs the check again, with its arguments, in
#                                a network namespace of its own where the
#                                machine allows it: X clients try the abstract
#                                socket of a display number first, and on a
#                                machine shared with other X servers that one
#                                may belong to someone else
#   private_runtime_start        exports XDG_RUNTIME_DIR, a 0700 folder in the
#                                work folder
#
# On exit the server is stopped and the work folder removed, unless the check
# set private_keep=1 (to leave its logs for a look); the server dies with the
# check's shell even where no trap runs (scripts/lib/contained.sh).

# shellcheck source=../../../scripts/lib/contained.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib/contained.sh"

private_keep=0
private_server=

# shellcheck disable=SC2317 # called by the trap
private_display_cleanup() {
    if [[ -n $private_server ]]; then
        kill "$private_server" 2>/dev/null || true
        # Until it has gone: it removes its socket in /tmp/.X11-unix as it
        # ends, which it cannot do once the end of this shell kills it.
        wait "$private_server" 2>/dev/null || true
    fi
    ((private_keep)) || rm -rf "$private_work"
}

private_work_start() {
    private_work=$(mktemp -d)
    trap private_display_cleanup EXIT
}

private_display_start() {
    local screen=${1:?the screen, e.g. 1280x800x24} display_file
    [[ -n ${private_work:-} ]] || private_work_start
    display_file=$private_work/display
    # -displayfd: the server takes a free display number and writes it out.
    contained_daemon Xvfb -displayfd 1 -screen 0 "$screen" -nolisten tcp >"$display_file" 2>/dev/null &
    private_server=$!
    for _ in $(seq 100); do
        [[ -s $display_file ]] && break
        sleep 0.1
    done
    [[ -s $display_file ]] || { echo "Xvfb did not start" >&2; exit 1; }
    DISPLAY=":$(head -n 1 "$display_file")"
    export DISPLAY QT_QPA_PLATFORM=xcb
    unset QT_SCALE_FACTOR
}

private_network_start() {
    if [[ -z ${TINTWELL_PRIVATE_NETWORK:-} ]] && unshare -n true 2>/dev/null; then
        TINTWELL_PRIVATE_NETWORK=1 exec unshare -n "$0" "$@"
    fi
}

private_runtime_start() {
    [[ -n ${private_work:-} ]] || private_work_start
    export XDG_RUNTIME_DIR=$private_work/runtime
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
}
