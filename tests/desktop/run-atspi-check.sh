#!/usr/bin/env bash
# Runs atspi_check.py against the program on a private X server and session
# bus, as a screen reader on the desktop would meet it:
#
#   tests/desktop/run-atspi-check.sh BINARY
set -euo pipefail
binary=${1:?usage: run-atspi-check.sh BINARY}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

display_file=$(mktemp)
# -displayfd: the server takes a free display number and writes it out.
Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp >"$display_file" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$display_file"' EXIT
for _ in $(seq 100); do
    [[ -s $display_file ]] && break
    sleep 0.1
done
[[ -s $display_file ]] || { echo "Xvfb did not start" >&2; exit 1; }

display_number=$(head -n 1 "$display_file")
export DISPLAY=":$display_number"
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR
dbus-run-session -- /usr/bin/python3 "$here/atspi_check.py" "$binary"
