#!/usr/bin/env bash
# Runs orca_check.py: the program and the Orca screen reader on a private X
# server, session bus and home, Orca with settings of its own and no speech
# server (it still logs every line it would speak, which the check reads):
#
#   tests/desktop/run-orca-check.sh BINARY
#
# Orca refuses to start while another Orca of the same user runs (it looks
# through /proc): the bus, the program and Orca run in a PID namespace with a
# /proc of its own where the machine allows it (contained_run: as root, or in
# a user namespace of its own), so that two checks at once do not see each
# other; where it does not (in a chroot, say), a refused start waits for the
# other Orca, and an Orca of this user already running when the check starts
# skips the check (status 77), with the reason: it would refuse this one.
# Everything started in there is killed with the namespace, however the check
# ends, a speech server that ignores SIGTERM included.
#
# TINTWELL_ORCA_CHECK_SILENCE makes Orca silent, to see the check fail as it
# must when Orca hangs: "stop" stops Orca (SIGSTOP) once it listens;
# "speech-server" gives Orca its own default settings, speech server and all.
set -euo pipefail
binary=${1:?usage: run-orca-check.sh BINARY}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source=lib/private-display.sh
source "$here/lib/private-display.sh"

# The X server stays outside the namespace: it tells a live server's lock
# file from a stale one by the PID in it, which a namespace would hide.
private_display_start 1280x800x24
work=$private_work
# Orca's settings, dconf's and the runtime files stay in the work folder.
export HOME="$work/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# Orca's own test: a process of this user named orca, as pgrep -x sees it.
other_orcas() {
    local entry
    for entry in /proc/[0-9]*; do
        [[ $(cat "$entry/comm" 2>/dev/null) == orca && -O $entry ]] && echo "${entry#/proc/}"
    done
    return 0
}
contained_find_namespace
# shellcheck disable=SC2154 # set by contained_find_namespace (scripts/lib/contained.sh)
if ((${#contained_namespace[@]} == 0)); then
    orcas=$(other_orcas | paste -sd, -)
    if [[ -n $orcas ]]; then
        echo "SKIP: no PID namespace here, and another Orca of $(id -un) runs (PID $orcas):" \
            "Orca would refuse to start beside it"
        exit 77
    fi
fi

status=0
contained_run "$here/run-on-private-bus.sh" /usr/bin/python3 "$here/orca_check.py" "$binary" "$work" ||
    status=$?
if ((status != 0)); then
    # Orca's log tells what it heard and why it stayed silent.
    private_keep=1
    echo "kept: $work" >&2
fi
exit "$status"
