#!/usr/bin/env bash
# Checks a Tintwell .deb on a clean Debian 12 root, as root:
#
#   scripts/check-deb.sh [build/release/tintwell_VERSION_amd64.deb]
#
# Bootstraps bookworm (minbase) into a temporary folder, installs the package
# there with apt-get, starts the program on Qt's offscreen platform and, on a
# private Xvfb of this machine, with its own window, then purges it and its
# dependencies and checks that the root holds the same packages and none of
# the package's files. Needs debootstrap, xvfb and xdotool, and the network.
set -euo pipefail
# shellcheck source=lib/packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/packages.sh"

# shellcheck source=lib/debian-root.sh
source "$TINTWELL_ROOT/scripts/lib/debian-root.sh"

((EUID == 0)) || tintwell_fail "run as root: debootstrap and chroot need it"
package=${1:-}
if [[ -z $package ]]; then
    for package in "$TINTWELL_ROOT"/build/release/tintwell_*_amd64.deb; do break; done
fi
[[ -f $package ]] || tintwell_fail "no .deb given and none in build/release (run cpack -G DEB there)"
tintwell_install_packages "${TINTWELL_CHECK_DEB_PACKAGES[@]}"

# shellcheck disable=SC2119 # no debootstrap options: the bare minbase
tintwell_root_create
work=$TINTWELL_ROOT_WORK
root=$TINTWELL_ROOT_DIR
xvfb_pid=""
trap '[[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null; tintwell_root_cleanup' EXIT
in_root() { tintwell_in_root "$@"; }
files_of_root() {
    in_root find / -xdev \( -path /proc -o -path /dev -o -path /tmp -o -path /root \
        -o -path /run -o -path /var \) -prune -o -print | sort
}

tintwell_root_mount /proc --bind /proc
tintwell_root_mount /dev --bind /dev
tintwell_root_packages >"$work/packages-before"
files_of_root >"$work/files-before"

cp "$package" "$root/root/tintwell.deb"
in_root apt-get update >"$work/update.log" 2>&1
in_root apt-get install -y /root/tintwell.deb >"$work/install.log" 2>&1 ||
    tintwell_fail "apt-get install failed: $(tail -n 20 "$work/install.log")"
rm "$root/root/tintwell.deb"
# shellcheck disable=SC2016 # dpkg-query's own ${...} fields
echo "Installed: $(in_root dpkg-query -W -f='${Package} ${Version}: ${Depends}' tintwell)"

mkdir -m 700 "$root/tmp/runtime"
status=0
in_root env XDG_RUNTIME_DIR=/tmp/runtime QT_QPA_PLATFORM=offscreen timeout 5 tintwell ||
    status=$?
((status == 124)) || tintwell_fail "offscreen, tintwell ended by itself with status $status"
echo "Offscreen: still running after 5 s"

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" </dev/null \
    >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 30 display_number <"$work/display" || tintwell_fail "Xvfb did not start"
tintwell_root_mount /tmp/.X11-unix --bind /tmp/.X11-unix
in_root env XDG_RUNTIME_DIR=/tmp/runtime DISPLAY=":$display_number" QT_QPA_PLATFORM=xcb \
    timeout 10 tintwell >"$work/xcb.log" 2>&1 &
app_pid=$!
window=""
for ((attempt = 0; attempt < 50; attempt++)); do
    sleep 0.2
    # By the window's class, which reads the same in every locale of this script.
    window=$(DISPLAY=":$display_number" xdotool search --onlyvisible --classname "^tintwell$" 2>/dev/null |
        head -n 1) || true
    [[ -n $window ]] && break
done
[[ -n $window ]] || tintwell_fail "no window on Xvfb: $(cat "$work/xcb.log")"
echo "On X: window $window shown"
wait "$app_pid" || true

{ in_root apt-get purge -y tintwell && in_root apt-get autoremove --purge -y; } \
    >"$work/purge.log" 2>&1 || tintwell_fail "the purge failed: $(tail -n 20 "$work/purge.log")"
tintwell_root_packages >"$work/packages-after"
files_of_root >"$work/files-after"
diff "$work/packages-before" "$work/packages-after" ||
    tintwell_fail "the root's packages differ after the purge"
left=$(comm -13 "$work/files-before" "$work/files-after" | grep -v -e '^/etc/' || true)
[[ -z $left ]] || tintwell_fail "left behind after the purge: $left"
found=$(in_root find / -xdev \( -path /proc -o -path /dev \) -prune -o -name '*tintwell*' -print)
[[ -z $found ]] || tintwell_fail "files named tintwell remain: $found"
echo "Purged: the same $(wc -l <"$work/packages-after") packages as before, no file of the package left"
