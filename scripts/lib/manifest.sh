# shellcheck shell=bash
# The record of one install below one prefix, shared by install.sh and
# uninstall.sh. It lives in the prefix itself, so no build or package step
# (which write build/*/install_manifest.txt) can rewrite it:
#
#   PREFIX/share/tintwell/install-manifest
#     prefix /usr/local
#     folder /usr/local/share/tintwell    (a folder the install created)
#     file /usr/local/bin/tintwell        (a file it wrote)
#
# Folders come before what they hold, in the order they were made.

# Refuses anything but the one argument, the prefix, with the usage line.
tintwell_one_prefix() { # SCRIPT-NAME ARGUMENTS...
    local script=$1
    shift
    (($# == 1)) || tintwell_fail "takes the prefix alone; usage: scripts/$script PREFIX"
}

# The prefix as an absolute path without "." or ".." or a trailing slash
# (symbolic links are kept: the prefix is where the user said).
tintwell_prefix() {
    [[ -n ${1:-} ]] || tintwell_fail "give the prefix, e.g. /usr/local"
    [[ $1 == /* ]] || tintwell_fail "the prefix must be an absolute path, not '$1'"
    realpath -m -s "$1"
}

tintwell_manifest() {
    echo "${1%/}/share/tintwell/install-manifest"
}

# True when PATH is PREFIX itself or below it, written plainly: absolute,
# without "." or ".." steps, and (once its folder is resolved) not reaching
# outside through a symbolic link.
tintwell_path_in_prefix() {
    local prefix=$1 path=$2
    [[ $path == /* && $(realpath -m -s "$path") == "$path" ]] || return 1
    [[ $path != "$prefix" ]] || return 0
    [[ $prefix == / || $path == "$prefix"/* ]] || return 1
    local real_prefix real_folder
    real_prefix=$(realpath -m "$prefix")
    real_folder=$(realpath -m "$(dirname "$path")")
    [[ $real_prefix == / || $real_folder == "$real_prefix" || $real_folder == "$real_prefix"/* ]]
}
