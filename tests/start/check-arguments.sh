#!/usr/bin/env bash
# What the program answers on its command line: --help and --version each
# print one line on standard output and end with status 0, with no display
# and with an empty environment; any other argument is left alone and the
# window opens as without it.
#
#   tests/start/check-arguments.sh PROGRAM VERSION
set -euo pipefail
program=${1:?usage: check-arguments.sh PROGRAM VERSION}
version=${2:?usage: check-arguments.sh PROGRAM VERSION}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# shellcheck source=../desktop/lib/private-display.sh
source "$here/../desktop/lib/private-display.sh"
private_work_start
private_runtime_start

answers() { # ARGUMENT PATTERN ENVIRONMENT...
    local argument=$1 pattern=$2 status=0
    shift 2
    timeout 20 env "$@" "$program" "$argument" >"$private_work/out" 2>"$private_work/err" \
        </dev/null || status=$?
    local what="$argument (env $*)"
    ((status == 0)) || fail "$what: status $status; it printed: $(cat "$private_work/out" "$private_work/err")"
    [[ ! -s $private_work/err ]] || fail "$what: printed on standard error: $(cat "$private_work/err")"
    (($(wc -l <"$private_work/out") == 1)) || fail "$what: not one line: $(cat "$private_work/out")"
    grep -Eq "$pattern" "$private_work/out" || fail "$what: printed: $(cat "$private_work/out")"
    echo "$what: status 0, $(cat "$private_work/out")"
}
for environment in "-i" "-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM"; do
    # shellcheck disable=SC2086 # the options are words
    answers --help '^usage: tintwell \[--help \| --version\]' $environment
    # shellcheck disable=SC2086
    answers --version "^tintwell ${version//./\\.}\$" $environment
done

opens_the_window() { # ARGUMENT...
    local program_pid found=0
    "$program" "$@" >"$private_work/log" 2>&1 </dev/null &
    program_pid=$!
    for _ in $(seq 100); do
        if xdotool search --onlyvisible --name '^カラー$' >/dev/null 2>&1; then
            found=1
            break
        fi
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    ((found)) || fail "with $*: no window; it printed: $(cat "$private_work/log")"
    echo "with $*: the window opens"
}
private_display_start 1280x800x24
opens_the_window --frobnicate
opens_the_window colours.txt
opens_the_window -- --help
