#!/usr/bin/env bash
# Runs a command on two CPUs alone, with two processes spinning on them beside
# it: the command and everything it starts (the compositor, the bus, the
# tests' portal) as on a machine of two busy cores.
#
#   tests/wayland/run-on-two-busy-cores.sh COMMAND [ARGUMENT...]
set -euo pipefail

# The first two CPUs this process may run on, from a list such as "0-3,8".
allowed=$(taskset -pc $$ | sed 's/.*: //')
two=()
IFS=, read -ra ranges <<<"$allowed"
for range in "${ranges[@]}"; do
    first=${range%-*} last=${range#*-}
    for ((cpu = first; cpu <= last && ${#two[@]} < 2; cpu++)); do
        two+=("$cpu")
    done
done
cpus=$(IFS=,; echo "${two[*]}")

spinners=()
# shellcheck disable=SC2317 # called by the trap
stop_spinners() {
    local pid
    for pid in "${spinners[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
}
trap stop_spinners EXIT
for _ in 1 2; do
    taskset -c "$cpus" sh -c 'while :; do :; done' &
    spinners+=($!)
done
echo "on CPUs $cpus, beside two spinning processes"
status=0
taskset -c "$cpus" "$@" || status=$?
exit "$status"
