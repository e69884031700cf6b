#!/usr/bin/env bash
# The include rules read off the sources themselves: the window's design
# (core/, render/, input/) includes nothing from the desktop or the program,
# platform/ nothing of the picker above it, colour/ nothing of Qt, and no
# file reaches another folder by a relative path, which would pass by the
# include folders that the build gives each library.
#   check-includes.sh SOURCE_ROOT
set -euo pipefail
cd "$1"
status=0
forbid() {
    local what=$1 pattern=$2
    shift 2
    local found
    if found=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*$pattern" "$@"); then
        printf '%s:\n%s\n' "$what" "$found" >&2
        status=1
    fi
}
forbid "the design's folders include the desktop or the program" '"(desktop|app)/' core render input
forbid "platform/ includes what lies above it" '"(core|render|input|resources|colour|desktop|app)/' platform
forbid "colour/ includes Qt" '<Q|<qt|"platform/' colour
forbid "an include by a relative path" '"\.\./' app core render input platform colour desktop tests bench fuzz
exit "$status"
