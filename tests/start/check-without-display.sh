#!/usr/bin/env bash
# The program started where there is no display: with an empty environment,
# and with only the display variables taken away, it says in one line what is
# missing and fails, without Qt's abort or its advice to reinstall; a platform
# the user chose (QT_QPA_PLATFORM, or -platform) still starts it.
#
#   tests/start/check-without-display.sh PROGRAM
set -euo pipefail
program=${1:?usage: check-without-display.sh PROGRAM}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

no_display() { # WHAT COMMAND...
    local what=$1 status=0
    shift
    timeout 20 "$@" >"$work/out" 2>"$work/err" </dev/null || status=$?
    ((status == 1)) || fail "$what: status $status, not 1; it printed: $(cat "$work/err")"
    [[ ! -s $work/out ]] || fail "$what: printed on standard output: $(cat "$work/out")"
    (($(wc -l <"$work/err") == 1)) || fail "$what: not one line: $(cat "$work/err")"
    grep -q '^tintwell: no display .*start it from a desktop session$' "$work/err" ||
        fail "$what: printed: $(cat "$work/err")"
    echo "$what: status 1, $(cat "$work/err")"
}
no_display "env -i" env -i "$program"
no_display "no display variables" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
    XDG_RUNTIME_DIR="$work/runtime" "$program"

still_starts() { # WHAT COMMAND...
    local what=$1 status=0
    shift
    timeout 3 "$@" >"$work/out" 2>&1 </dev/null || status=$?
    ((status == 124)) || fail "$what: ended by itself with status $status: $(cat "$work/out")"
    echo "$what: still running after 3 s"
}
still_starts "QT_QPA_PLATFORM=offscreen" env -i XDG_RUNTIME_DIR="$work/runtime" \
    QT_QPA_PLATFORM=offscreen "$program"
still_starts "-platform offscreen" env -i XDG_RUNTIME_DIR="$work/runtime" \
    "$program" -platform offscreen
