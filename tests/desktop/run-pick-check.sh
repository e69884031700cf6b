#!/usr/bin/env bash
# Runs pick_check.py against the program on a private X server of the given
# screen (its depth included) and a private session bus, with real input from
# xdotool:
#
#   tests/desktop/run-pick-check.sh BINARY SCREEN     (e.g. 1280x800x30)
#
# Where the machine allows it, everything runs in a network namespace of its
# own, as in run-typing-check.sh.
set -euo pipefail
binary=${1:?usage: run-pick-check.sh BINARY SCREEN}
screen=${2:?usage: run-pick-check.sh BINARY SCREEN}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

if [[ -z ${TINTWELL_PRIVATE_NETWORK:-} ]] && unshare -n true 2>/dev/null; then
    TINTWELL_PRIVATE_NETWORK=1 exec unshare -n "$0" "$@"
fi

# shellcheck source=lib/private-display.sh
source "$here/lib/private-display.sh"

private_display_start "$screen"
export XDG_RUNTIME_DIR=$private_work/runtime
mkdir -m 0700 "$XDG_RUNTIME_DIR"
cd "$here"
"$here/run-on-private-bus.sh" /usr/bin/python3 "$here/pick_check.py" "$binary"
