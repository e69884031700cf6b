#!/usr/bin/env bash
# scripts/screenshot.sh from an empty environment (no LANG, no display): it
# finds the program's window on its private X server and writes the picture.
#
#   tests/start/check-screenshot-c-locale.sh SOURCE_DIR PROGRAM
set -euo pipefail
source_dir=${1:?usage: check-screenshot-c-locale.sh SOURCE_DIR PROGRAM}
program=${2:?usage: check-screenshot-c-locale.sh SOURCE_DIR PROGRAM}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
env -i PATH="$PATH" HOME="$work" "$source_dir/scripts/screenshot.sh" --binary "$program" \
    "$work/shot.png" </dev/null >"$work/out" 2>&1 || status=$?
((status == 0)) || { echo "FAIL: screenshot.sh: status $status: $(cat "$work/out")" >&2; exit 1; }
[[ -s $work/shot.png ]] || { echo "FAIL: no picture: $(cat "$work/out")" >&2; exit 1; }
grep -q "^$work/shot.png: [0-9]*x[0-9]* pixels at display scale 1\$" "$work/out" ||
    { echo "FAIL: screenshot.sh printed: $(cat "$work/out")" >&2; exit 1; }
cat "$work/out"
