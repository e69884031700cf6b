#!/usr/bin/env bash
# Runs a command as a client of its own headless weston, at the display scale
# TINTWELL_WESTON_SCALE (1 unless set), on Qt's wayland platform:
#
#   tests/wayland/run-under-weston.sh COMMAND [ARGUMENT...]
#
# weston 10 with --debug lets weston-screenshooter take pictures. It has no
# input seat: the clients drive their input inside their own process.
set -euo pipefail
scale=${TINTWELL_WESTON_SCALE:-1}
# shellcheck source=../../scripts/lib/contained.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/contained.sh"

runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=
# shellcheck disable=SC2317 # called by the trap
cleanup() {
    if [[ -n $weston_pid ]]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    rm -rf "$runtime"
}
trap cleanup EXIT

# Unique among the tests that run at once; the folder is private anyway.
socket=tintwell-$$
# The size is in logical pixels: the output is scale times as many device pixels.
XDG_RUNTIME_DIR=$runtime contained_daemon weston --backend=headless-backend.so --socket="$socket" \
    --width=1024 --height=768 --scale="$scale" --use-pixman --no-config --idle-time=0 \
    --debug --log="$runtime/weston.log" &
weston_pid=$!
for _ in $(seq 200); do
    [[ -S $runtime/$socket ]] && break
    kill -0 "$weston_pid" 2>/dev/null || { cat "$runtime/weston.log" >&2; exit 1; }
    sleep 0.05
done
[[ -S $runtime/$socket ]] || { echo "weston did not start" >&2; exit 1; }

export XDG_RUNTIME_DIR=$runtime
# A path, so that a command that gives itself another runtime folder keeps it.
export WAYLAND_DISPLAY=$runtime/$socket
export QT_QPA_PLATFORM=wayland
export TINTWELL_WESTON_SCALE=$scale
# Without a seat, Qt's wayland text input crashes on the first focus change.
export QT_IM_MODULE=none
# The window draws into shared memory; without the EGL integration Mesa is not
# loaded, which would leave LeakSanitizer an allocation of a library unloaded.
export QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none
unset DISPLAY QT_SCALE_FACTOR
status=0
"$@" || status=$?
exit "$status"
