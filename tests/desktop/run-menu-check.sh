#!/usr/bin/env bash
# Runs menu_check.py against the program on a private X server and session
# bus, with real X input from xdotool and the clipboard read through xclip:
#
#   tests/desktop/run-menu-check.sh BINARY [SHOTS]
#
# With SHOTS, a folder, the open menu and its submenu are photographed there.
set -euo pipefail
binary=$(realpath "${1:?usage: run-menu-check.sh BINARY [SHOTS]}")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [[ -n ${2:-} ]]; then
    TINTWELL_MENU_SHOTS=$(cd "$2" && pwd)
    export TINTWELL_MENU_SHOTS
fi

# As in run-typing-check.sh: a network namespace keeps other X servers'
# abstract sockets out of reach.
if [[ -z ${TINTWELL_PRIVATE_NETWORK:-} ]] && unshare -n true 2>/dev/null; then
    TINTWELL_PRIVATE_NETWORK=1 exec unshare -n "$0" "$@"
fi

# shellcheck source=lib/private-display.sh
source "$here/lib/private-display.sh"

private_display_start 1280x800x24
export XDG_RUNTIME_DIR=$private_work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
cd "$here"
dbus-run-session -- /usr/bin/python3 "$here/menu_check.py" "$binary"
