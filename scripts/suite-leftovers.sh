#!/usr/bin/env bash
# Lists the processes a marked run left running, and fails when there are any:
#
#   TINTWELL_SUITE_RUN=ID some-command...   # every process it starts inherits the mark
#   scripts/suite-leftovers.sh ID
#
# A process carries the environment it was started with in /proc/PID/environ,
# daemons that detach from their parent too, so the mark finds whatever the
# run started, wherever it was reparented. Run it as root (or as the user of
# every process the run started): another user's environment cannot be read.
# TINTWELL_LEFTOVER_GRACE (5) seconds are given to processes that are ending.
set -euo pipefail
if (($# != 1)) || [[ -z $1 ]]; then
    echo "usage: scripts/suite-leftovers.sh ID (the TINTWELL_SUITE_RUN mark of a run)" >&2
    exit 2
fi
id=$1
mark="TINTWELL_SUITE_RUN=$id"
# Without the mark itself, so that this script and its pipes are not counted.
[[ -z ${TINTWELL_SUITE_RUN:-} ]] || exec env -u TINTWELL_SUITE_RUN "$0" "$@"

# The marked processes still alive, one PID a line (zombies have no
# environment). A service that a package's installation started (its
# maintainer script's environment names it) belongs to the machine.
marked() {
    local entry environment
    for entry in /proc/[0-9]*; do
        # Environment entries end in NUL: the mark is one whole entry.
        environment=$({ tr '\0' '\n' <"$entry/environ"; } 2>/dev/null) || continue
        grep -qxF -- "$mark" <<<"$environment" || continue
        grep -q '^DPKG_MAINTSCRIPT_NAME=' <<<"$environment" || echo "${entry#/proc/}"
    done
    return 0
}

deadline=$((SECONDS + ${TINTWELL_LEFTOVER_GRACE:-5}))
mapfile -t left < <(marked)
while ((${#left[@]} > 0 && SECONDS < deadline)); do
    sleep 0.5
    mapfile -t left < <(marked)
done
if ((${#left[@]} == 0)); then
    echo "suite-leftovers: nothing of run $id is still running"
    exit 0
fi
echo "suite-leftovers: ${#left[@]} processes of run $id are still running:" >&2
ps -o pid,ppid,user,etime,stat,args -p "$(
    IFS=,
    echo "${left[*]}"
)" >&2 || true
exit 1
