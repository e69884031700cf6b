#!/usr/bin/env bash
# Types into the window through a real Japanese input method (fcitx5 with
# Mozc) on a private X server under openbox, and reads the fields and the
# colour back through AT-SPI:
#
#   tests/manual/input-method-check.sh BINARY
#
# Not part of ctest: it needs fcitx5, fcitx5-mozc, fcitx5-frontend-qt6 and
# openbox (as root it installs what is missing), and Mozc refuses to run as
# root, so as root the script makes the unprivileged user tintwell-im and runs
# itself again as that user.
#
# As root it runs in namespaces of its own: the network (X clients try a
# display's abstract socket first, which another server may hold), the PIDs
# (Mozc's server detaches from fcitx5, and is ended with the namespace, as
# everything else started here) and a /tmp of its own (Xvfb reads the PIDs in
# the lock files there, which the namespace would hide).
set -euo pipefail
binary=$(realpath "${1:?usage: input-method-check.sh BINARY}")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
user=tintwell-im

if ((EUID == 0)); then
    # shellcheck source=../../scripts/lib/packages.sh
    source "$here/../../scripts/lib/packages.sh"
    tintwell_install_packages "${TINTWELL_INPUT_METHOD_CHECK_PACKAGES[@]}"
    id "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$user"
    namespace=(unshare --net --pid --fork --mount-proc --kill-child)
    "${namespace[@]}" true 2>/dev/null || namespace=()
    # shellcheck disable=SC2016 # expanded by the inner shell
    exec "${namespace[@]}" sh -c '
        if [ "$#" -gt 3 ]; then mount -t tmpfs -o mode=1777 tmpfs /tmp || exit 1; fi
        exec setpriv --reuid="$1" --regid="$1" --init-groups \
            env -i HOME="/home/$1" USER="$1" PATH=/usr/bin:/bin LANG=C.UTF-8 "$2" "$3"
    ' sh "$user" "$0" "$binary" "${namespace[@]:+private-tmp}"
fi

# shellcheck source=../desktop/lib/private-display.sh
source "$here/../desktop/lib/private-display.sh"
private_work_start
work=$private_work
export XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config
mkdir -m 0700 "$XDG_RUNTIME_DIR"
mkdir -p "$XDG_CONFIG_HOME/fcitx5"
# One input method group: the keyboard, then Mozc, which fcitx5-remote -o turns on.
cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
PROFILE
# Mozc on or off for every input context at once: the check switches it where
# the window takes an input method and types where it takes none.
cat >"$XDG_CONFIG_HOME/fcitx5/config" <<'CONFIG'
[Behavior]
ShareInputState=All
CONFIG

private_display_start 1280x800x24
export QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx GTK_IM_MODULE=fcitx

# shellcheck disable=SC2016 # expanded by the inner shell, from its arguments
dbus-run-session -- bash -c '
    openbox >"$1/openbox.log" 2>&1 &
    fcitx5 --disable=wayland >"$1/fcitx5.log" 2>&1 &
    # Asked for its name without fcitx5-remote, whose call would have the bus
    # start a second fcitx5 while the first one is still starting.
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
            org.freedesktop.DBus.NameHasOwner string:org.fcitx.Fcitx5 2>/dev/null |
            grep -q "boolean true" && break
        sleep 0.1
    done
    /usr/bin/python3 "$2/input_method_check.py" "$3"
    status=$?
    echo "--- fcitx5 log (last lines)"; tail -n 15 "$1/fcitx5.log"
    exit $status
' bash "$work" "$here" "$binary"
