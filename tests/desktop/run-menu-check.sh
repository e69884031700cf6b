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

# In a network namespace of its own where the machine allows it, as the
# typing check: other X servers' abstract sockets stay out of reach.
# shellcheck source=lib/private-display.sh
source "$here/lib/private-display.sh"
private_network_start "$@"

private_display_start 1280x800x24
private_runtime_start
cd "$here"
"$here/run-on-private-bus.sh" /usr/bin/python3 "$here/menu_check.py" "$binary"
