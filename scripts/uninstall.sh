#!/usr/bin/env bash
# Removes what scripts/install.sh installed below a prefix, and nothing else:
#
#   scripts/uninstall.sh PREFIX      # as root (or through sudo)
#
# Reads PREFIX/share/tintwell/install-manifest, refuses it whole if any entry
# lies outside the prefix, removes every file it lists and the manifest, then
# the folders the install created, deepest first, where they are empty.
set -euo pipefail
# shellcheck source=lib/packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/packages.sh"
# shellcheck source=lib/manifest.sh
source "$TINTWELL_ROOT/scripts/lib/manifest.sh"

tintwell_one_prefix uninstall.sh "$@"
prefix=$(tintwell_prefix "$1")
manifest=$(tintwell_manifest "$prefix")
[[ -f $manifest ]] || tintwell_fail "nothing installed by scripts/install.sh below $prefix ($manifest is missing)"

# A record that was changed is refused whole. Without it, an install writes
# the same files anew and records them again, so removing it is the way out.
refuse() {
    tintwell_fail "$*; nothing removed. To recover, remove the record and install again," \
        "which writes the same files anew with a new record:" \
        "rm $(printf %q "$manifest") && scripts/install.sh $(printf %q "$prefix")"
}

files=()
folders=()
while IFS= read -r line; do
    kind=${line%% *}
    path=${line#* }
    case $kind in
    prefix)
        [[ $path == "$prefix" ]] || refuse "$manifest is the record of $path, not of $prefix"
        continue
        ;;
    file) files+=("$path") ;;
    folder) folders+=("$path") ;;
    *) refuse "$manifest: unknown line '$line'" ;;
    esac
    if ! tintwell_path_in_prefix "$prefix" "$path" || [[ $kind == file && $path == "$prefix" ]]; then
        refuse "$manifest names $path, which is not below $prefix"
    fi
done <"$manifest"

for path in "${files[@]}"; do
    if [[ -f $path || -L $path ]]; then
        rm -f "$path"
        echo "Removed $path"
    else
        echo "Already gone: $path"
    fi
done
rm -f "$manifest"
for ((index = ${#folders[@]} - 1; index >= 0; index--)); do
    path=${folders[index]}
    [[ -d $path ]] || continue
    if rmdir "$path" 2>/dev/null; then
        echo "Removed folder $path"
    else
        echo "Kept folder $path: it holds files of something else"
    fi
done
