#!/usr/bin/env bash
# scripts/install.sh and scripts/uninstall.sh on a temporary prefix, with the
# Debian package and the suite's own install made in between (both rewrite the
# build tree's install_manifest.txt): the uninstall removes exactly the files
# and folders the install created below the prefix and nothing else, and
# refuses a record that names anything outside it. The prefix holds a space,
# and the commands the scripts print are run as a user would paste them.
#
#   tests/package/check-install-uninstall.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=${1:?usage: check-install-uninstall.sh SOURCE_DIR BUILD_DIR}
build=${2:?usage: check-install-uninstall.sh SOURCE_DIR BUILD_DIR}
export TINTWELL_BUILD_DIR=$build

records=$(mktemp -d)
trap 'rm -rf "$records"' EXIT
work=$records/work
prefix="$work/my prefix"
manifest=$prefix/share/tintwell/install-manifest
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# Runs a command the scripts printed after "PROMPT: ", from the source folder.
run_printed() { # PROMPT LOG
    local command
    command=$(sed -n "s/.*$1: //p" "$2" | tail -n 1)
    [[ -n $command ]] || fail "no '$1:' in $(cat "$2")"
    (cd "$source_dir" && eval "$command")
}
# Type, mode and path of everything below a folder.
listing() { (cd "$1" && find . -printf '%y %m %p\n' | LC_ALL=C sort); }
same_listing() { # FOLDER EXPECTED-LISTING WHAT
    listing "$1" >"$records/now"
    diff "$2" "$records/now" >&2 || fail "$3"
}

# What is there before: another program's files in folders the install also
# uses, and beside the prefix a folder whose name begins with the prefix's.
mkdir -p "$prefix/bin" "$prefix/share/applications" "$prefix-beside/bin"
echo other >"$prefix/bin/other"
echo other >"$prefix/share/applications/other.desktop"
echo beside >"$prefix-beside/bin/tintwell"
listing "$work" >"$records/before"

build_list() { cat "$build/install_manifest.txt" 2>/dev/null || echo "(none)"; }
build_list >"$records/build-list-before"
"$source_dir/scripts/install.sh" "$prefix/" >"$records/install.log" || fail "install.sh failed"
build_list | diff "$records/build-list-before" - >&2 ||
    fail "install.sh changed the build tree's install_manifest.txt"
[[ -x $prefix/bin/tintwell && -f $manifest ]] || fail "no program or no manifest below the prefix"
listing "$work" >"$records/installed"
# The record names each new file and folder, and only those: the folders that
# were there already are not the install's.
comm -13 "$records/before" "$records/installed" | sed 's/^[a-z] [0-9]* \.//' >"$records/new"
{ sed -En "s#^(file|folder) $work##p" "$manifest"; echo "/my prefix/share/tintwell/install-manifest"; } |
    LC_ALL=C sort >"$records/recorded"
diff <(LC_ALL=C sort "$records/new") "$records/recorded" >&2 ||
    fail "the manifest does not name exactly what the install added"
grep -qx "folder $prefix/share/applications" "$manifest" && fail "a folder that was there is recorded"
grep -qx "file $prefix/bin/tintwell" "$manifest" || fail "the program is not recorded"

# Anything beside the prefix is refused with the usage line, and changes nothing.
for script in install.sh uninstall.sh; do
    if "$source_dir/scripts/$script" "$prefix" extra >"$records/extra.log" 2>&1; then
        fail "$script took a second argument"
    fi
    grep -q "usage: scripts/$script PREFIX" "$records/extra.log" ||
        fail "$script did not show its usage: $(cat "$records/extra.log")"
    same_listing "$work" "$records/installed" "$script with a second argument changed something"
done

# The package and the suite's install, which write the build tree's manifest.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$records/deb" >"$records/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$records/cpack.log")"
cmake --install "$build" --prefix "$records/suite-install" >"$records/suite-install.log" ||
    fail "cmake --install failed"
grep -q "^$records/deb/" "$build/install_manifest.txt" ||
    grep -q "^$records/suite-install/" "$build/install_manifest.txt" ||
    fail "the build tree's manifest was not rewritten: this test no longer shows what it should"
listing "$records/suite-install" >"$records/suite-install-before"

# Records that reach outside the prefix are refused whole: nothing goes.
ln -s "$prefix-beside" "$prefix/share/link"
listing "$work" >"$records/tampered-before"
cp "$manifest" "$records/manifest"
for outside in "$prefix-beside/bin/tintwell" "$prefix/../my prefix-beside/bin/tintwell" \
    "$prefix/share/link/bin/tintwell" "$records/suite-install/bin/tintwell" "$prefix" \
    "share/doc"; do
    for kind in file folder; do
        [[ $kind == folder && $outside == "$prefix" ]] && continue
        { cat "$records/manifest"; echo "$kind $outside"; } >"$manifest"
        if "$source_dir/scripts/uninstall.sh" "$prefix" >"$records/refused.log" 2>&1; then
            fail "uninstall.sh accepted '$kind $outside'"
        fi
        grep -q "not below $prefix; nothing removed" "$records/refused.log" ||
            fail "uninstall.sh failed for another reason: $(cat "$records/refused.log")"
        same_listing "$work" "$records/tampered-before" "a refused uninstall removed something"
    done
done
# A later install meets the tampered record: it installs nothing and says how to recover.
if "$source_dir/scripts/install.sh" "$prefix" >"$records/blocked.log" 2>&1; then
    fail "install.sh went on over a tampered record"
fi
grep -q "To recover.*: rm .* && scripts/install.sh " "$records/blocked.log" ||
    fail "install.sh over a tampered record gave no way out: $(cat "$records/blocked.log")"
same_listing "$work" "$records/tampered-before" "an install over a tampered record changed something"
cp "$records/manifest" "$manifest"
rm "$prefix/share/link"

# The install's closing line, pasted as it is.
run_printed "this removes it all" "$records/install.log" >"$records/uninstall.log" ||
    fail "the uninstall that install.sh printed failed: $(tail -n 1 "$records/install.log")"
same_listing "$work" "$records/before" "after the uninstall the prefix is not as it was before the install"
same_listing "$records/suite-install" "$records/suite-install-before" \
    "the uninstall touched the suite's own install"
# The way out that a tampered record's refusal prints, followed as it is.
second="$records/second prefix"
"$source_dir/scripts/install.sh" "$second" >"$records/second.log" || fail "install.sh failed"
echo "file /etc/passwd" >>"$second/share/tintwell/install-manifest"
if "$source_dir/scripts/install.sh" "$second" >"$records/second-blocked.log" 2>&1; then
    fail "install.sh went on over a tampered record"
fi
run_printed "with a new record" "$records/second-blocked.log" >"$records/recovered.log" ||
    fail "the way out that was printed failed: $(cat "$records/second-blocked.log")"
grep -q /etc/passwd "$second/share/tintwell/install-manifest" && fail "the tampered line is still recorded"
run_printed "this removes it all" "$records/recovered.log" >"$records/second-uninstall.log" ||
    fail "the uninstall after the recovery failed"
[[ ! -e $second/bin/tintwell && -f /etc/passwd ]] || fail "the recovered install was not removed whole"

echo "install.sh added $(wc -l <"$records/new") paths below the prefix; uninstall.sh removed exactly those"
