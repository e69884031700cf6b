#!/usr/bin/env bash
# Runs an Orca screen reader as another user of this machine, as a desktop of
# theirs would, until this script ends (Ctrl+C, SIGTERM, or its time): the
# Orca that the suite's own Orca check must neither see nor stumble on.
#
#   tests/manual/another-users-orca.sh [USER [SECONDS]]   # as root; nobody, 3600 s
#
# Orca has settings of its own and no speech server (as in the suite's check),
# a private X server and session bus; everything it started ends with it.
set -euo pipefail
user=${1:-nobody}
seconds=${2:-3600}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../scripts/lib/contained.sh
source "$here/../../scripts/lib/contained.sh"
((EUID == 0)) || { echo "run as root: it starts Orca as $user" >&2; exit 1; }
id "$user" >/dev/null

work=$(mktemp -d)
xvfb=""
orca_session=""
stop_all() {
    [[ -z $orca_session ]] || kill "$orca_session" 2>/dev/null || true
    [[ -z $orca_session ]] || wait "$orca_session" 2>/dev/null || true
    [[ -z $xvfb ]] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap stop_all EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
chmod 755 "$work"
mkdir -p "$work/home/orca-settings" "$work/runtime"
cat >"$work/home/orca-settings/user-settings.conf" <<'JSON'
{"general": {"firstStart": false, "speechServerFactory": "", "speechServerInfo": null,
             "enableSound": false, "enableBraille": false},
 "pronunciations": {}, "keybindings": {},
 "profiles": {"default": {"profile": ["Default", "default"]}}}
JSON
chown -R "$user" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"

contained_daemon Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" \
    </dev/null >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
display=:$(head -n 1 "$work/display")

setpriv --reuid="$user" --regid="$(id -g "$user")" --init-groups --pdeathsig KILL \
    env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
    XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
    XDG_DATA_HOME="$work/home/.local/share" DISPLAY="$display" LC_ALL=C.UTF-8 \
    "$here/../desktop/run-on-private-bus.sh" orca --user-prefs "$work/home/orca-settings" \
    --debug-file "$work/home/orca.log" </dev/null >"$work/orca.out" 2>&1 &
orca_session=$!
orcas=""
for _ in $(seq 300); do
    orcas=$(pgrep -u "$user" -x orca | paste -sd, -) || true
    [[ -n $orcas ]] && break
    kill -0 "$orca_session" 2>/dev/null || { echo "Orca ended: $(cat "$work/orca.out")" >&2; exit 1; }
    sleep 0.1
done
[[ -n $orcas ]] || { echo "no Orca of $user within 30 s" >&2; exit 1; }
echo "Orca of $user runs: PID $orcas, on $display; for $seconds s"
sleep "$seconds" &
wait "$!"
