#!/usr/bin/env bash
# scripts/install.sh and scripts/uninstall.sh on a temporary prefix, with the
# Debian package and the suite's own install made in between (both rewrite the
# build tree's install_manifest.txt): the uninstall removes exactly the files
# and folders the install created below the prefix and nothing else, and
# refuses a record that names anything outside it.
#
#   tests/package/check-install-uninstall.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=${1:?usage: check-install-uninstall.sh SOURCE_DIR BUILD_DIR}
build=${2:?usage: check-install-uninstall.sh SOURCE_DIR BUILD_DIR}
export TINTWELL_BUILD_DIR=$build

records=$(mktemp -d)
trap 'rm -rf "$records"' EXIT
work=$records/work
prefix=$work/prefix
manifest=$prefix/share/tintwell/install-manifest
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# Type, mode and path of everything below a folder.
listing() { (cd "$1" && find . -printf '%y %m %p\n' | LC_ALL=C sort); }
same_listing() { # FOLDER EXPECTED-LISTING WHAT
    listing "$1" >"$records/now"
    diff "$2" "$records/now" >&2 || fail "$3"
}

# What is there before: another program's files in folders the install also
# uses, and beside the prefix a folder whose name begins with the prefix's.
mkdir -p "$prefix/bin" "$prefix/share/applications" "$work/prefix-beside/bin"
echo other >"$prefix/bin/other"
echo other >"$prefix/share/applications/other.desktop"
echo beside >"$work/prefix-beside/bin/tintwell"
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
{ sed -En "s#^(file|folder) $work##p" "$manifest"; echo /prefix/share/tintwell/install-manifest; } |
    LC_ALL=C sort >"$records/recorded"
diff <(LC_ALL=C sort "$records/new") "$records/recorded" >&2 ||
    fail "the manifest does not name exactly what the install added"
grep -qx "folder $prefix/share/applications" "$manifest" && fail "a folder that was there is recorded"
grep -qx "file $prefix/bin/tintwell" "$manifest" || fail "the program is not recorded"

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
ln -s "$work/prefix-beside" "$prefix/share/link"
listing "$work" >"$records/tampered-before"
cp "$manifest" "$records/manifest"
for outside in "$work/prefix-beside/bin/tintwell" "$prefix/../prefix-beside/bin/tintwell" \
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
cp "$records/manifest" "$manifest"
rm "$prefix/share/link"

"$source_dir/scripts/uninstall.sh" "$prefix" >"$records/uninstall.log" || fail "uninstall.sh failed"
same_listing "$work" "$records/before" "after the uninstall the prefix is not as it was before the install"
same_listing "$records/suite-install" "$records/suite-install-before" \
    "the uninstall touched the suite's own install"
echo "install.sh added $(wc -l <"$records/new") paths below the prefix; uninstall.sh removed exactly those"
