# shellcheck shell=bash
# A throwaway Debian 12 root for the scripts that try something on a clean
# machine (check-deb.sh, test-fresh-root.sh): bootstrapped from the mirror this
# machine's apt uses, with the kernel's file systems mounted for what runs
# inside, and all of it unmounted and removed on every exit. Sourced after
# packages.sh, as root.
#
#   tintwell_root_create [debootstrap options...]  # sets TINTWELL_ROOT_WORK and ..._DIR
#   tintwell_root_mount PATH mount-arguments...   # PATH inside the root
#   tintwell_in_root command...

TINTWELL_ROOT_WORK=""
TINTWELL_ROOT_DIR=""
TINTWELL_ROOT_MOUNTS=()

# The first Debian archive in this machine's apt sources (one-line or deb822),
# deb.debian.org when there is none.
tintwell_debian_mirror() {
    local sources=(/etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources)
    local mirror
    mirror=$(grep -hsE '^[[:space:]]*(URIs:|deb[[:space:]])' "${sources[@]}" |
        grep -oE 'https?://[^[:space:]]+/debian/?([[:space:]]|$)' | head -n 1 | tr -d '[:space:]')
    echo "${mirror:-http://deb.debian.org/debian}"
}

# Ends the processes still running inside the root (daemons a test left
# behind keep its mounts busy), then unmounts in reverse order and removes the
# work folder, never across a mount that would not go.
tintwell_root_cleanup() {
    [[ -n $TINTWELL_ROOT_WORK ]] || return 0
    local process index mount
    for process in /proc/[0-9]*; do
        [[ $(readlink "$process/root" 2>/dev/null) == "$TINTWELL_ROOT_DIR" ]] &&
            kill -KILL "${process#/proc/}" 2>/dev/null
    done
    for ((index = ${#TINTWELL_ROOT_MOUNTS[@]} - 1; index >= 0; index--)); do
        mount=${TINTWELL_ROOT_MOUNTS[index]}
        mountpoint -q "$mount" && { umount "$mount" || umount -l "$mount"; }
    done
    if findmnt -rn -o TARGET | grep -q -F "$TINTWELL_ROOT_WORK/"; then
        echo "$(basename "$0"): mounts remain under $TINTWELL_ROOT_WORK; not removing it" >&2
        return 1
    fi
    rm -rf --one-file-system "$TINTWELL_ROOT_WORK"
    TINTWELL_ROOT_WORK=""
}

# Bootstraps bookworm (minbase) into a new folder under TMPDIR, with the
# trap that undoes it all; the log of debootstrap is kept beside the root.
tintwell_root_create() {
    ((EUID == 0)) || tintwell_fail "run as root: debootstrap and chroot need it"
    TINTWELL_ROOT_WORK=$(mktemp -d "${TMPDIR:-/tmp}/tintwell-root-XXXXXX")
    TINTWELL_ROOT_DIR=$TINTWELL_ROOT_WORK/root
    trap tintwell_root_cleanup EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    local mirror
    mirror=$(tintwell_debian_mirror)
    echo "Bootstrapping Debian 12 (minbase) from $mirror into $TINTWELL_ROOT_DIR"
    debootstrap --variant=minbase "$@" bookworm "$TINTWELL_ROOT_DIR" "$mirror" \
        >"$TINTWELL_ROOT_WORK/debootstrap.log" 2>&1 ||
        tintwell_fail "debootstrap failed: $(tail -n 20 "$TINTWELL_ROOT_WORK/debootstrap.log")"
    cp /etc/resolv.conf "$TINTWELL_ROOT_DIR/etc/resolv.conf"
}

# Mounts into the root and makes the mount private, so that nothing mounted
# beneath it later shows on this machine.
tintwell_root_mount() {
    local target=$TINTWELL_ROOT_DIR$1
    shift
    mkdir -p "$target"
    mount "$@" "$target"
    TINTWELL_ROOT_MOUNTS+=("$target")
    mount --make-private "$target"
}

# /proc, /sys and /dev of this machine, with a pseudo-terminal and a shared
# memory folder of the root's own.
tintwell_root_mount_system() {
    tintwell_root_mount /proc --bind /proc
    tintwell_root_mount /sys --bind /sys
    tintwell_root_mount /dev --bind /dev
    tintwell_root_mount /dev/pts --bind /dev/pts
    tintwell_root_mount /dev/shm -t tmpfs -o mode=1777,nosuid,nodev tmpfs
}

tintwell_in_root() {
    chroot "$TINTWELL_ROOT_DIR" env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 "$@"
}

# The root's installed packages, one name=version a line, sorted.
tintwell_root_packages() {
    # shellcheck disable=SC2016 # dpkg-query's own ${...} fields
    tintwell_in_root dpkg-query -W -f='${Package}=${Version}\n' | sort
}
