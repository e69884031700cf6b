#!/usr/bin/env bash
# Runs orca_check.py: the program and the Orca screen reader on a private X
# server, session bus and home, so that Orca starts with its defaults and
# without asking anything:
#
#   tests/desktop/run-orca-check.sh BINARY
set -euo pipefail
binary=${1:?usage: run-orca-check.sh BINARY}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

work=$(mktemp -d)
display_file="$work/display"
# -displayfd: the server takes a free display number and writes it out.
Xvfb -displayfd 1 -screen 0 1280x800x24 -nolisten tcp >"$display_file" 2>/dev/null &
server=$!
keep=0
# shellcheck disable=SC2317 # called by the trap
cleanup() {
    kill "$server" 2>/dev/null || true
    ((keep)) || rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 100); do
    [[ -s $display_file ]] && break
    sleep 0.1
done
[[ -s $display_file ]] || { echo "Xvfb did not start" >&2; exit 1; }

display_number=$(head -n 1 "$display_file")
export DISPLAY=":$display_number"
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR
# Orca's settings, dconf's and the runtime files stay in the work folder.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
status=0
dbus-run-session -- /usr/bin/python3 "$here/orca_check.py" "$binary" "$work" || status=$?
if ((status != 0)); then
    # Orca's log tells what it heard and why it stayed silent.
    keep=1
    echo "kept: $work" >&2
fi
exit "$status"
