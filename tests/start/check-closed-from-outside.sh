#!/usr/bin/env bash
# The main window destroyed by another client (xdotool windowclose, as a
# window manager's kill or a crashed session may do), while it waits and while
# it picks from the screen: the program ends with status 0, as when its
# window is closed, and lets go of the pointer and the keyboard.
#
#   tests/start/check-closed-from-outside.sh PROGRAM
set -euo pipefail
program=${1:?usage: check-closed-from-outside.sh PROGRAM}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# shellcheck source=../desktop/lib/private-display.sh
source "$here/../desktop/lib/private-display.sh"
private_network_start "$@"
private_runtime_start
private_display_start 1280x800x24

window_of() { # NAME: the first visible window of that title, or nothing
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1
}

wait_for_window() { # NAME
    local id
    for _ in $(seq 100); do
        id=$(window_of "$1")
        [[ -z $id ]] || { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}

closed_from_outside() { # WHAT PICKING(0/1)
    local what=$1 picking=$2 program_pid window status=0 x y
    contained_daemon "$program" >"$private_work/log" 2>&1 </dev/null &
    program_pid=$!
    window=$(wait_for_window '^カラー$') || fail "$what: no window: $(cat "$private_work/log")"
    if ((picking)); then
        # The eyedropper's button, beside the swatch: 355 + 11, 144 + 16 logical pixels.
        eval "$(xdotool getwindowgeometry --shell "$window")"
        x=$((X + 366)) y=$((Y + 160))
        xdotool mousemove "$x" "$y" click 1 mousemove 900 500
        wait_for_window '^ルーペ$' >/dev/null || fail "$what: no pick under way"
    fi
    xdotool windowclose "$window"
    for _ in $(seq 100); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$program_pid" 2>/dev/null; then
        kill -KILL "$program_pid"
        wait "$program_pid" 2>/dev/null || true
        fail "$what: the program still runs 10 s after its window was destroyed"
    fi
    wait "$program_pid" || status=$?
    ((status == 0)) || fail "$what: status $status; it printed: $(cat "$private_work/log")"
    [[ -z $(window_of '^ルーペ$') ]] || fail "$what: the loupe stays"
    echo "$what: status 0"
}
closed_from_outside "waiting" 0
closed_from_outside "during a pick" 1
