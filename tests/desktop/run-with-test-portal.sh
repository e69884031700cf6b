#!/usr/bin/env bash
# Runs a command on a private session bus on which test_portal.py plays the
# desktop portal, started and owning its names before the command starts:
#
#   tests/desktop/run-with-test-portal.sh COMMAND [ARGUMENT...]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../scripts/lib/contained.sh
source "$here/../../scripts/lib/contained.sh"

if [[ ${1-} != --on-private-bus ]]; then
    runtime=$(mktemp -d)
    chmod 700 "$runtime"
    trap 'rm -rf "$runtime"' EXIT
    export XDG_RUNTIME_DIR=$runtime
    status=0
    contained_run "$here/run-on-private-bus.sh" --config-file="$here/test-session-bus.conf" \
        "$0" --on-private-bus "$@" ||
        status=$?
    exit "$status"
fi
shift

ready=$XDG_RUNTIME_DIR/test-portal.out
contained_daemon /usr/bin/python3 "$here/test_portal.py" >"$ready" &
portal=$!
trap 'kill "$portal" 2>/dev/null || true' EXIT
for _ in $(seq 200); do
    grep -qx ready "$ready" && break
    kill -0 "$portal" 2>/dev/null || { echo "test_portal.py exited before it was ready" >&2; exit 1; }
    sleep 0.05
done
grep -qx ready "$ready" || { echo "test_portal.py was not ready in 10 s" >&2; exit 1; }
"$@"
