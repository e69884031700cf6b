#!/usr/bin/env bash
# Runs atspi_check.py against the program on a private X server and session
# bus, as a screen reader on the desktop would meet it:
#
#   tests/desktop/run-atspi-check.sh BINARY
set -euo pipefail
binary=${1:?usage: run-atspi-check.sh BINARY}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source=lib/private-display.sh
source "$here/lib/private-display.sh"

private_display_start 1280x800x24
contained_run "$here/run-on-private-bus.sh" /usr/bin/python3 "$here/atspi_check.py" "$binary"
