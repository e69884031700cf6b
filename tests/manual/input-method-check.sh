#!/usr/bin/env bash
# Types into the window through a real Japanese input method (fcitx5 with
# Mozc) on a private X server under openbox, and reads the fields and the
# colour back through AT-SPI:
#
#   tests/manual/input-method-check.sh BINARY
#
# Not part of ctest: it needs fcitx5, fcitx5-mozc, fcitx5-frontend-qt6 and
# openbox, and Mozc refuses to run as root, so as root the script makes the
# unprivileged user tintwell-im and runs itself again as that user.
set -euo pipefail
binary=$(realpath "${1:?usage: input-method-check.sh BINARY}")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
user=tintwell-im

if ((EUID == 0)); then
    id "$user" >/dev/null 2>&1 || useradd --create-home --shell /bin/bash "$user"
    # A network namespace of its own where the machine allows it: X clients
    # try a display's abstract socket first, which another server may hold.
    namespace=()
    unshare -n true 2>/dev/null && namespace=(unshare -n)
    exec "${namespace[@]}" setpriv --reuid="$user" --regid="$user" --init-groups \
        env -i HOME="/home/$user" USER="$user" PATH=/usr/bin:/bin LANG=C.UTF-8 \
        "$0" "$binary"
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

private_display_start 1280x800x24
export QT_IM_MODULE=fcitx XMODIFIERS=@im=fcitx GTK_IM_MODULE=fcitx

# shellcheck disable=SC2016 # expanded by the inner shell, from its arguments
dbus-run-session -- bash -c '
    openbox >"$1/openbox.log" 2>&1 &
    fcitx5 --disable=wayland >"$1/fcitx5.log" 2>&1 &
    for _ in $(seq 100); do
        fcitx5-remote >/dev/null 2>&1 && break
        sleep 0.1
    done
    /usr/bin/python3 "$2/input_method_check.py" "$3"
    status=$?
    echo "--- fcitx5 log (last lines)"; tail -n 15 "$1/fcitx5.log"
    exit $status
' bash "$work" "$here" "$binary"
