#!/usr/bin/env bash
# Runs typing_check.py against the program on a private X server and session
# bus, with real X keys and mouse buttons from xdotool:
#
#   tests/desktop/run-typing-check.sh BINARY
#
# Where the machine allows it, everything runs in a network namespace of its
# own: X clients try the abstract socket of a display number first, and on a
# machine shared with other X servers that one may belong to someone else.
set -euo pipefail
binary=${1:?usage: run-typing-check.sh BINARY}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source=lib/private-display.sh
source "$here/lib/private-display.sh"
private_network_start "$@"

private_display_start 1280x800x24
private_runtime_start
setxkbmap us
cd "$here"
contained_run "$here/run-on-private-bus.sh" /usr/bin/python3 "$here/typing_check.py" "$binary"
