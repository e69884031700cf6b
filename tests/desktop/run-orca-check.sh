#!/usr/bin/env bash
# Runs orca_check.py: the program and the Orca screen reader on a private X
# server, session bus and home, so that Orca starts with its defaults and
# without asking anything:
#
#   tests/desktop/run-orca-check.sh BINARY
set -euo pipefail
binary=${1:?usage: run-orca-check.sh BINARY}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source=lib/private-display.sh
source "$here/lib/private-display.sh"

private_display_start 1280x800x24
work=$private_work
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
    private_keep=1
    echo "kept: $work" >&2
fi
exit "$status"
