#!/usr/bin/env bash
# Runs a command on a private session bus (dbus-run-session) that listens in
# a folder of its own, removed when the command ends: a bus listening where
# the configuration says, unix:tmpdir=/tmp, leaves its socket in /tmp after
# every run.
#
#   tests/desktop/run-on-private-bus.sh [--config-file=FILE] COMMAND [ARGUMENT...]
#
# FILE is the bus's configuration, whose <listen> is replaced (default:
# session-bus.conf beside this script, the machine's services included).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
config=$here/session-bus.conf
if [[ ${1-} == --config-file=* ]]; then
    config=${1#--config-file=}
    shift
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
sed "s|<listen>[^<]*</listen>|<listen>unix:dir=$folder</listen>|" "$config" >"$folder/bus.conf"
status=0
dbus-run-session --config-file="$folder/bus.conf" -- "$@" || status=$?
exit "$status"
