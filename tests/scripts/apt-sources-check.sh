#!/usr/bin/env bash
# The Debian archive that scripts/lib/debian-root.sh bootstraps from, read
# from apt sources written here into folders of their own (TINTWELL_APT_DIR):
# one-line and deb822 entries, disabled ones, source-only ones, and none.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../../scripts/lib/packages.sh
source "$here/../../scripts/lib/packages.sh"
# shellcheck source=../../scripts/lib/debian-root.sh
source "$here/../../scripts/lib/debian-root.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# A folder of apt sources: each argument FILE=CONTENT, FILE under it.
sources() {
    local dir entry
    dir=$(mktemp -d "$work/apt-XXXXXX")
    mkdir -p "$dir/sources.list.d"
    for entry in "$@"; do
        printf '%s\n' "${entry#*=}" >"$dir/${entry%%=*}"
    done
    echo "$dir"
}

# expect NAME ARCHIVE DIR: the archive read from DIR is ARCHIVE ("" for none,
# with the message that says so).
expect() {
    local name=$1 wanted=$2 dir=$3 got status=0
    got=$(TINTWELL_APT_DIR=$dir tintwell_debian_mirror 2>"$work/stderr") || status=$?
    if [[ -n $wanted ]]; then
        [[ $status == 0 && $got == "$wanted" ]] && { echo "ok      $name: $got"; return; }
    elif [[ $status != 0 && -z $got ]] && grep -q "name no Debian archive" "$work/stderr"; then
        echo "ok      $name: stops with \"$(cat "$work/stderr")\""
        return
    fi
    echo "FAILED  $name: status $status, printed '$got', said '$(cat "$work/stderr")'"
    failed=1
}

expect "deb822: the security archive and a disabled entry are passed over" \
    http://archive.example/debian "$(sources 'sources.list.d/debian.sources=Types: deb
URIs: http://archive.example/debian-security
Suites: bookworm-security
Components: main

# Enabled: no keeps an entry that apt ignores
Types: deb
URIs: http://disabled.example/debian
Enabled: no
Suites: bookworm

Types: deb-src deb
URIs:
 http://archive.example/debian/
 http://second.example/debian
Suites: bookworm bookworm-updates
Components: main')"

expect "one line: deb-src, comments and options are passed over" \
    https://archive.example/pub/debian "$(sources 'sources.list=# deb http://comment.example/debian bookworm main
deb-src http://source.example/debian bookworm main
deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] https://archive.example/pub/debian bookworm main
deb http://later.example/debian bookworm main')"

expect "options with spaces inside the brackets" \
    http://archive.example/debian "$(sources 'sources.list.d/one.list=deb [ arch=amd64 ] http://archive.example/debian bookworm main')"

expect "sources.list is read before sources.list.d" \
    http://first.example/debian "$(sources 'sources.list=deb http://first.example/debian bookworm main' \
        'sources.list.d/a.sources=Types: deb
URIs: http://second.example/debian
Suites: bookworm')"

expect "files apt does not read are passed over" "" "$(sources \
    'sources.list.d/old.sources.disabled=Types: deb
URIs: http://disabled.example/debian
Suites: bookworm' 'sources.list.d/other.list=deb https://vendor.example/apt stable main')"

expect "only a disabled Debian archive" "" "$(sources 'sources.list.d/debian.sources=Types: deb
URIs: http://archive.example/debian
Enabled: no')"

expect "only source packages from the archive" "" "$(sources 'sources.list.d/debian.sources=Types: deb-src
URIs: http://archive.example/debian')"

expect "no sources at all" "" "$(sources)"

exit "$failed"
