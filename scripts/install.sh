#!/usr/bin/env bash
# Installs the Release build below a prefix and records there exactly what it
# wrote, for scripts/uninstall.sh to remove:
#
#   scripts/install.sh PREFIX        # e.g. /usr/local, as root (or through sudo)
#
# TINTWELL_BUILD_DIR names another build tree than build/release. An earlier
# install below the same prefix is removed first.
set -euo pipefail
# shellcheck source=lib/packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/packages.sh"
# shellcheck source=lib/manifest.sh
source "$TINTWELL_ROOT/scripts/lib/manifest.sh"

tintwell_one_prefix install.sh "$@"
prefix=$(tintwell_prefix "$1")
build=${TINTWELL_BUILD_DIR:-$TINTWELL_ROOT/build/release}
[[ -x $build/tintwell ]] ||
    tintwell_fail "no build in $build: build first (./scripts/run.sh, or cmake --build build/release)"
manifest=$(tintwell_manifest "$prefix")
if [[ -e $manifest ]]; then
    echo "Removing the earlier install below $prefix first"
    "$TINTWELL_ROOT/scripts/uninstall.sh" "$prefix" ||
        tintwell_fail "the earlier install's record is refused (above), so nothing is installed"
fi

# cmake installs into a staging folder first, so the list of what goes in is
# known before anything is written below the prefix.
work=$(mktemp -d "${TMPDIR:-/tmp}/tintwell-install-XXXXXX")
trap 'rm -rf "$work"' EXIT
stage=$work/stage
# cmake also lists what it installed in the build tree; that list is put back
# as it was, so that an install through sudo leaves no file of root's there.
build_list=$build/install_manifest.txt
[[ ! -e $build_list ]] || cp -p "$build_list" "$work/build-list"
DESTDIR=$stage cmake --install "$build" --prefix "$prefix" --strip >"$work/install.log" 2>&1 ||
    tintwell_fail "cmake --install failed: $(cat "$work/install.log")"
if [[ -e $work/build-list ]]; then cp -p "$work/build-list" "$build_list"; else rm -f "$build_list"; fi
mkdir -p "$stage$(dirname "$manifest")"

record=$work/manifest
echo "prefix $prefix" >"$record"
# Every folder on the way to the prefix and below it, parents first; those
# made above the prefix are not its own, and stay.
while IFS= read -r folder; do
    folder=${folder#"$stage"}
    [[ -n $folder && ! -d $folder ]] || continue
    mkdir -m 755 "$folder"
    if tintwell_path_in_prefix "$prefix" "$folder"; then
        echo "folder $folder" >>"$record"
    fi
done < <(find "$stage" -type d | LC_ALL=C sort)
while IFS= read -r file; do
    file=${file#"$stage"}
    cp -P --preserve=mode "$stage$file" "$file"
    echo "file $file" >>"$record"
    echo "Installed $file"
done < <(find "$stage" \( -type f -o -type l \) | LC_ALL=C sort)
install -m 644 "$record" "$manifest"
# Through sudo, the removal needs it too.
again=""
[[ -z ${SUDO_USER:-} ]] || again="sudo "
echo "Recorded in $manifest; from the clone's folder, this removes it all: ${again}./scripts/uninstall.sh $(printf %q "$prefix")"
