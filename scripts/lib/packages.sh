# shellcheck shell=bash
# Debian 12 packages that Tintwell needs, and the routines that install the
# missing ones and build the Release tree. Sourced by the scripts beside it.
#
# TINTWELL_DRY_RUN=1 prints the apt-get commands instead of running them.

TINTWELL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# The lists are read by the scripts that source this file.
# shellcheck disable=SC2034
TINTWELL_BUILD_PACKAGES=(
    g++ cmake ninja-build pkg-config qt6-base-dev libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
)
# The captions are Japanese, and the tests measure them in Noto Sans CJK;
# Qt's own texts come in Japanese from its translations.
# shellcheck disable=SC2034
TINTWELL_RUN_PACKAGES=(libqt6widgets6 fonts-noto-cjk qt6-translations-l10n)
# The sanitizer runs: clang and its runtimes (libFuzzer, ASan, UBSan) for the fuzzers.
# shellcheck disable=SC2034
TINTWELL_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
# The accessibility tests read the window through AT-SPI on a private X server,
# and hear it through the Orca screen reader.
# shellcheck disable=SC2034
TINTWELL_ACCESSIBILITY_TEST_PACKAGES=(at-spi2-core python3-pyatspi dbus xvfb xdotool orca)
# shellcheck disable=SC2034
TINTWELL_SCREENSHOT_PACKAGES=(xvfb xdotool imagemagick x11-utils)
# The tests beyond the offscreen ones: the map cursor as a private X server
# shows it (Xvfb, read through XFixes), the desktop entry and AppStream
# validators, and the Debian package (cpack calls dpkg-shlibdeps).
# shellcheck disable=SC2034
TINTWELL_TEST_PACKAGES=(xvfb libx11-dev libxfixes-dev desktop-file-utils appstream dpkg-dev)
# Everything the whole test suite needs: what it builds with, what the window
# runs with, and what its X server, package and accessibility tests use.
# shellcheck disable=SC2034
TINTWELL_SUITE_PACKAGES=(
    "${TINTWELL_BUILD_PACKAGES[@]}" "${TINTWELL_RUN_PACKAGES[@]}"
    "${TINTWELL_TEST_PACKAGES[@]}" "${TINTWELL_ACCESSIBILITY_TEST_PACKAGES[@]}"
)
# bench/run.sh: a private X server with real input, GNU time for peak memory,
# Python for the table.
# shellcheck disable=SC2034
TINTWELL_BENCH_PACKAGES=(xvfb xdotool time python3)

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

# Runs apt-get as root: directly when root, else through sudo.
tintwell_apt_get() {
    local command=(env DEBIAN_FRONTEND=noninteractive apt-get "$@")
    ((EUID == 0)) || command=(sudo "${command[@]}")
    if [[ ${TINTWELL_DRY_RUN:-0} == 1 ]]; then
        echo "would run: ${command[*]}"
        return 0
    fi
    # No standard input: apt must never wait for an answer.
    "${command[@]}" </dev/null
}

# Installs those of the named packages that are missing; the package lists
# are refreshed only when something must be installed.
tintwell_install_packages() {
    local missing
    mapfile -t missing < <(tintwell_missing_packages "$@")
    ((${#missing[@]} > 0)) || return 0
    if ((EUID != 0)) && ! command -v sudo >/dev/null; then
        tintwell_fail "missing Debian packages, and no sudo to install them;" \
            "as root, run: apt-get install ${missing[*]}"
    fi
    echo "Installing missing Debian packages: ${missing[*]}"
    tintwell_apt_get update
    tintwell_apt_get install -y --no-install-recommends "${missing[@]}"
}

tintwell_build_release() {
    (
        cd "$TINTWELL_ROOT" || exit
        cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
        cmake --build build/release
    )
}
