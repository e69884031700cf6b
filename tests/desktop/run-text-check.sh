#!/usr/bin/env bash
# Runs text_check.py against the program on a private X server and session
# bus, as a screen reader on the desktop would meet it:
#
#   tests/desktop/run-text-check.sh BINARY
set -euo pipefail
binary=${1:?usage: run-text-check.sh BINARY}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source=lib/private-display.sh
source "$here/lib/private-display.sh"

private_display_start 1280x800x24
contained_run dbus-run-session -- /usr/bin/python3 "$here/text_check.py" "$binary"
