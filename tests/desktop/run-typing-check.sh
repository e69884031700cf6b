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

if [[ -z ${TINTWELL_PRIVATE_NETWORK:-} ]] && unshare -n true 2>/dev/null; then
    TINTWELL_PRIVATE_NETWORK=1 exec unshare -n "$0" "$@"
fi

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
runtime_dir=$(mktemp -d)
export XDG_RUNTIME_DIR=$runtime_dir
trap 'kill "$server" 2>/dev/null; rm -rf "$display_file" "$runtime_dir"' EXIT
setxkbmap us
cd "$here"
dbus-run-session -- /usr/bin/python3 "$here/typing_check.py" "$binary"
