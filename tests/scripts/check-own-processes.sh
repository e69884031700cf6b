#!/usr/bin/env bash
# Run inside a fresh root by scripts/test-fresh-root.sh: the root sees its own
# processes only. The probe, a process that the script keeps running outside
# the root under a name of its own, must not be among them; nor may any
# process that the root did not start (PID 1 is the root's own first command).
#
#   tests/scripts/check-own-processes.sh PROBE-NAME
set -euo pipefail
probe=${1:?usage: check-own-processes.sh PROBE-NAME}
count=0
for entry in /proc/[0-9]*; do
    mapfile -d '' -t argv <"$entry/cmdline" 2>/dev/null || continue
    ((${#argv[@]} > 0)) || continue
    count=$((count + 1))
    if [[ ${argv[0]} == "$probe" ]]; then
        echo "FAIL: the root sees process ${entry#/proc/} of the machine outside it: ${argv[*]}" >&2
        exit 1
    fi
done
first=$(tr '\0' ' ' </proc/1/cmdline)
[[ $(readlink /proc/1/root) == / ]] || { echo "FAIL: PID 1 is not the root's: $first" >&2; exit 1; }
echo "The root sees $count processes of its own, PID 1 being: $first; not the probe outside it"
