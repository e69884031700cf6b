# shellcheck shell=bash
# Debian 12 packages that Tintwell needs, and the routines that install the
# missing ones and build the Release tree. Sourced by the scripts beside it.
#
# TINTWELL_DRY_RUN=1 prints the apt-get commands instead of running them, and
# then ends the script (status 0) before it builds or runs anything.
# TINTWELL_APT_LOCK_SECONDS (600) is how long apt-get waits for another apt.
# What a script installs is marked as installed automatically, so that
# `apt-get autoremove --purge` takes it away again; what the machine had
# before keeps its mark.

TINTWELL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# The lists are read by the scripts that source this file.
# The program's build: Qt's CMake files look for libxkbcommon's headers.
# shellcheck disable=SC2034
TINTWELL_BUILD_PACKAGES=(
    g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev libxcb1-dev libxcb-randr0-dev
    libxkbcommon-dev
)
# The tests' and the benchmarks' build, beside the program's.
# shellcheck disable=SC2034
TINTWELL_TEST_BUILD_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev)
# The captions are Japanese, and the tests measure them in Noto Sans CJK;
# Qt's own texts come in Japanese from its translations. qt6-wayland lets the
# window run natively on a Wayland desktop, libqt6dbus6 reach the portal.
# shellcheck disable=SC2034
TINTWELL_RUN_PACKAGES=(libqt6widgets6 libqt6dbus6 qt6-wayland fonts-noto-cjk qt6-translations-l10n)
# scripts/make-deb.sh: cpack works out the package's dependencies with
# dpkg-shlibdeps (dpkg-dev) and reads the files' types with file.
# shellcheck disable=SC2034
TINTWELL_PACKAGE_PACKAGES=(dpkg-dev file)
# The sanitizer runs: clang and its runtimes (libFuzzer, ASan, UBSan) for the fuzzers.
# shellcheck disable=SC2034
TINTWELL_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
# The accessibility tests read the window through AT-SPI on a private X server,
# and hear it through the Orca screen reader.
# shellcheck disable=SC2034
TINTWELL_ACCESSIBILITY_TEST_PACKAGES=(at-spi2-core python3-pyatspi dbus xvfb xdotool orca xclip)
# The typing test: real keys (xdotool), keyboard layouts (setxkbmap, xkbcomp)
# and the slider pointer read from the screen (ImageMagick's import).
# shellcheck disable=SC2034
TINTWELL_TYPING_TEST_PACKAGES=(xvfb xdotool x11-xkb-utils imagemagick at-spi2-core python3-pyatspi dbus)
# The pick check: real input on X servers of each depth (its own windows
# painted through libX11), every view read back through AT-SPI.
# shellcheck disable=SC2034
TINTWELL_PICK_TEST_PACKAGES=(xvfb xdotool libx11-6 at-spi2-core python3-pyatspi dbus util-linux)
# The colour menu's test: real input (xdotool), the clipboard read and written
# by another client (xclip), the menu's items through AT-SPI, and screenshots
# of the open menu (ImageMagick's import).
# shellcheck disable=SC2034
TINTWELL_MENU_TEST_PACKAGES=(xvfb xdotool xclip imagemagick at-spi2-core python3-pyatspi python3-gi dbus)
# The portal client's tests: a private session bus (dbus-run-session) on
# which test_portal.py (dbus-python over GLib) plays the desktop portal.
# shellcheck disable=SC2034
TINTWELL_PORTAL_TEST_PACKAGES=(dbus python3-dbus python3-gi)
# The window as a native Wayland client of a headless weston, whose
# screenshots (weston-screenshooter) the tests read; and of a headless sway,
# whose seat wayvnc gives a pointer, for the map cursor (grim takes the shots).
# shellcheck disable=SC2034
TINTWELL_WAYLAND_TEST_PACKAGES=(
    weston qt6-wayland sway wayvnc grim python3 util-linux
    at-spi2-core python3-pyatspi dbus python3-dbus python3-gi
)
# The check of the copied colour texts: headless Chromium and Firefox ESR read
# them, driven from Node.js through npm's puppeteer-core, beside npm's
# Color.js. Debian's npm only where no npm is there yet: a Node.js from
# elsewhere brings its own, and Debian's would conflict with it.
# shellcheck disable=SC2034
TINTWELL_BROWSER_TEST_PACKAGES=(chromium firefox-esr nodejs)
command -v npm >/dev/null || TINTWELL_BROWSER_TEST_PACKAGES+=(npm)
# shellcheck disable=SC2034
TINTWELL_SCREENSHOT_PACKAGES=(xvfb xdotool imagemagick x11-utils)
# The tests beyond the offscreen ones: the map cursor as a private X server
# shows it (Xvfb, read through XFixes), picking from that screen with real
# input (xdotool), the desktop entry and AppStream validators, the Debian
# package (cpack calls dpkg-shlibdeps, from dpkg-dev, and file; lintian checks
# the result), the install and uninstall, the window's class as the X
# server holds it (xprop, from x11-utils), monitors with a gap between
# them (xrandr, from x11-xserver-utils) and the manual page (groff-base).
# shellcheck disable=SC2034
TINTWELL_TEST_PACKAGES=(
    xvfb xdotool libx11-dev libxfixes-dev desktop-file-utils appstream
    "${TINTWELL_PACKAGE_PACKAGES[@]}" lintian x11-utils x11-xserver-utils groff-base
)
# Everything the whole test suite needs: what it builds with, what the window
# runs with, and what its X server, package and accessibility tests use.
# shellcheck disable=SC2034
TINTWELL_SUITE_PACKAGES=(
    "${TINTWELL_BUILD_PACKAGES[@]}" "${TINTWELL_TEST_BUILD_PACKAGES[@]}" "${TINTWELL_RUN_PACKAGES[@]}"
    "${TINTWELL_TEST_PACKAGES[@]}" "${TINTWELL_ACCESSIBILITY_TEST_PACKAGES[@]}"
    "${TINTWELL_TYPING_TEST_PACKAGES[@]}" "${TINTWELL_PICK_TEST_PACKAGES[@]}"
    "${TINTWELL_MENU_TEST_PACKAGES[@]}"
    "${TINTWELL_PORTAL_TEST_PACKAGES[@]}" "${TINTWELL_WAYLAND_TEST_PACKAGES[@]}"
)
# The suite but its check in real browsers (ctest label "browsers"), which
# TINTWELL_WITHOUT_BROWSERS=1 leaves out: the fresh root's run.
# shellcheck disable=SC2034
TINTWELL_SUITE_PACKAGES_WITHOUT_BROWSERS=("${TINTWELL_SUITE_PACKAGES[@]}")
TINTWELL_SUITE_PACKAGES+=("${TINTWELL_BROWSER_TEST_PACKAGES[@]}")
# scripts/pick-through-real-portal.sh: a real portal on a headless sway,
# clicked through wayvnc. xdg-desktop-portal-wlr picks with slurp and grim;
# xdg-desktop-portal offers the Screenshot portal only beside a backend that
# provides Access, as -gtk does.
# shellcheck disable=SC2034
TINTWELL_REAL_PORTAL_PACKAGES=(
    sway swaybg wayvnc pipewire xdg-desktop-portal xdg-desktop-portal-wlr xdg-desktop-portal-gtk
    grim slurp dbus libglib2.0-bin python3 procps util-linux imagemagick
)
# scripts/check-deb.sh: a clean root for the package, and a private X server
# of this machine for its window.
# shellcheck disable=SC2034
TINTWELL_CHECK_DEB_PACKAGES=(debootstrap xvfb xdotool)
# scripts/test-fresh-root.sh: a clean root, and the clone of this repository.
# shellcheck disable=SC2034
TINTWELL_FRESH_ROOT_PACKAGES=(debootstrap git)
# tests/manual/input-method-check.sh: a Japanese input method (fcitx5 with
# Mozc and its Qt 6 frontend) under openbox, on a private X server, read
# through AT-SPI.
# shellcheck disable=SC2034
TINTWELL_INPUT_METHOD_CHECK_PACKAGES=(
    fcitx5 fcitx5-mozc fcitx5-frontend-qt6 openbox xvfb xdotool at-spi2-core python3-pyatspi dbus
    util-linux
)
# bench/run.sh: a private X server with real input, GNU time for peak memory,
# Python for the table, and XTest and XDamage for bench_input_rate.
# shellcheck disable=SC2034
TINTWELL_BENCH_PACKAGES=(xvfb xdotool time python3 pkg-config libxcb-xtest0-dev libxcb-damage0-dev)
# bench/run.sh's peers beside Qt's colour dialog: two GTK 3 colour pickers, a
# private session bus for them, and screenshots (ImageMagick's import) that
# show each of their steps changed the colour; xwininfo (x11-utils) finds the
# child of a GTK window that takes the keyboard.
# shellcheck disable=SC2034
TINTWELL_BENCH_PEER_PACKAGES=(gcolor3 gpick dbus imagemagick x11-utils)

tintwell_fail() {
    echo "$(basename "$0"): $*" >&2
    exit 1
}

# Prints each named package that is not fully installed.
tintwell_missing_packages() {
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null |
            grep -qx 'install ok installed'; then
            echo "$package"
        fi
    done
}

# Prints its arguments once each, in their order.
tintwell_unique() {
    local -A seen=()
    local item
    for item in "$@"; do
        [[ -n ${seen[$item]:-} ]] && continue
        seen[$item]=1
        echo "$item"
    done
}

# Runs an apt tool (apt-get, apt-mark) as root: directly when root, else
# through sudo. Another apt at work holds its locks: the tool waits for them,
# at most a limit.
tintwell_apt() { # TOOL ARGUMENTS...
    local tool=$1
    shift
    local seconds=${TINTWELL_APT_LOCK_SECONDS:-600}
    local command=(env DEBIAN_FRONTEND=noninteractive "$tool" -o DPkg::Lock::Timeout="$seconds" "$@")
    ((EUID == 0)) || command=(sudo "${command[@]}")
    if [[ ${TINTWELL_DRY_RUN:-0} == 1 ]]; then
        echo "would run: ${command[*]}"
        return 0
    fi
    # DPkg::Lock::Timeout waits for dpkg's lock only, not for those of the
    # package lists or the download folder: those are tried again here.
    local errors status deadline=$((SECONDS + seconds)) said=0
    local -
    set -o pipefail
    errors=$(mktemp)
    while :; do
        status=0
        # No standard input: apt must never wait for an answer. Its errors
        # are shown as they come and kept to be read.
        { "${command[@]}" </dev/null 2>&1 1>&3 3>&- | tee "$errors" >&2 3>&-; } 3>&1 || status=$?
        if ((status == 0)) || ! grep -q '^E: Could not get lock' "$errors" ||
            ((SECONDS >= deadline)); then
            rm -f "$errors"
            return "$status"
        fi
        ((said)) || echo "Another apt holds its lock; waiting for it (at most $seconds s)"
        said=1
        sleep 2
    done
}

tintwell_apt_get() {
    tintwell_apt apt-get "$@"
}

# Stops with what an administrator can run for a user who cannot install.
tintwell_ask_an_administrator() { # WHY MISSING...
    local why=$1
    shift
    {
        echo "$(basename "$0"): $why."
        echo "Ask an administrator to install the missing Debian packages, as root:"
        echo "    apt-get update && apt-get install --no-install-recommends $*"
        echo "then run $(basename "$0") again."
    } >&2
    exit 1
}

# True when this user may run commands as root through sudo; sudo asks for a
# password where it needs one, and says itself why it refuses. (Not sudo -v,
# which asks a password of a user whose apt-get needs none, unless every rule
# of theirs says NOPASSWD.)
tintwell_sudo_works() {
    command -v sudo >/dev/null && sudo true
}

# Installs those of the named packages that are missing, each once; the
# package lists are refreshed only when something must be installed, and what
# was installed is marked automatic. A dry run ends the script here.
tintwell_install_packages() {
    local packages missing dry_run=${TINTWELL_DRY_RUN:-0}
    mapfile -t packages < <(tintwell_unique "$@")
    mapfile -t missing < <(tintwell_missing_packages "${packages[@]}")
    if ((${#missing[@]} == 0)); then
        [[ $dry_run != 1 ]] || tintwell_dry_run_ends "every package needed is installed"
        return 0
    fi
    if [[ $dry_run == 1 ]]; then
        echo "Would install missing Debian packages: ${missing[*]}"
    elif ((EUID != 0)) && ! command -v sudo >/dev/null; then
        tintwell_ask_an_administrator "Debian packages are missing, and there is no sudo here" \
            "${missing[@]}"
    elif ((EUID != 0)) && ! tintwell_sudo_works; then
        local why="Debian packages are missing, and sudo (above) gives you no rights to"
        why+=" install them; if you may use sudo, run this from a terminal"
        tintwell_ask_an_administrator "$why" "${missing[@]}"
    else
        echo "Installing missing Debian packages: ${missing[*]}"
        echo "(if another apt is at work, this waits for it, at most ${TINTWELL_APT_LOCK_SECONDS:-600} s)"
    fi
    tintwell_apt_get update
    tintwell_apt_get install -y --no-install-recommends "${missing[@]}"
    # What was missing is this script's: `apt-get autoremove` may take it away.
    tintwell_apt apt-mark auto "${missing[@]}" >/dev/null
    [[ $dry_run != 1 ]] || tintwell_dry_run_ends "the rest needs these packages"
}

tintwell_dry_run_ends() {
    echo "Dry run: $*; stopping before the build"
    exit 0
}

# The whole Release tree: the program, its tests and its benchmarks.
tintwell_build_release() {
    (
        cd "$TINTWELL_ROOT" || exit
        cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DTINTWELL_BUILD_TESTS=ON -DTINTWELL_BUILD_BENCH=ON
        cmake --build build/release
    )
}

# The program alone, in the same Release tree: a new tree is configured
# without tests and benchmarks, one that has them keeps them (scripts/test.sh
# made it) and builds only the program.
tintwell_build_program() {
    (
        cd "$TINTWELL_ROOT" || exit
        if [[ ! -f build/release/CMakeCache.txt ]]; then
            # Warnings only: CMake's checks of the compiler are no news to a user.
            cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release --log-level=WARNING \
                -DTINTWELL_BUILD_TESTS=OFF -DTINTWELL_BUILD_BENCH=OFF
        fi
        # The program and what installing it needs beside it: the compressed
        # manual page and changelog that install.sh and cpack put in.
        cmake --build build/release --target tintwell tintwell_documents
    )
}
