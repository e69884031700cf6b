# shellcheck shell=bash
# A throwaway Debian 12 root for the scripts that try something on a clean
# machine (check-deb.sh, test-fresh-root.sh): bootstrapped from the Debian
# archive this machine's apt sources name, with the kernel's file systems
# mounted for what runs inside, and all of it unmounted and removed on every
# exit. Sourced after packages.sh, as root.
#
#   tintwell_root_create [debootstrap options...]  # sets TINTWELL_ROOT_WORK and ..._DIR
#   tintwell_root_mount PATH mount-arguments...   # PATH inside the root
#   tintwell_in_root command...
#   tintwell_in_own_root command...   # in PID and mount namespaces of the root's own

TINTWELL_ROOT_WORK=""
TINTWELL_ROOT_DIR=""
TINTWELL_ROOT_MOUNTS=()

# The URIs of this machine's enabled "deb" sources, in the order apt reads
# them: one-line entries in sources.list and sources.list.d/*.list, deb822
# paragraphs in sources.list.d/*.sources. TINTWELL_APT_DIR (/etc/apt) points
# elsewhere, for a test.
tintwell_apt_source_uris() {
    local apt=${TINTWELL_APT_DIR:-/etc/apt} file
    for file in "$apt/sources.list" "$apt"/sources.list.d/*.list; do
        [[ -f $file ]] || continue
        # deb [option=value ...] URI suite component...
        awk '$1 == "deb" {
            i = 2
            if ($i ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
            if (i <= NF) print $i
        }' "$file"
    done
    for file in "$apt"/sources.list.d/*.sources; do
        [[ -f $file ]] || continue
        awk 'function flush(   count, uri, i) {
                if ((" " types " ") ~ / deb / && tolower(enabled) != "no") {
                    count = split(uris, uri, " ")
                    for (i = 1; i <= count; i++) print uri[i]
                }
                types = uris = enabled = field = ""
            }
            /^[[:space:]]*#/ { next }
            /^[[:space:]]*$/ { flush(); next }
            /^[[:space:]]/ { if (field == "uris") uris = uris " " $0
                             else if (field == "types") types = types " " $0
                             next }
            {   field = tolower($0); sub(/:.*/, "", field)
                value = $0; sub(/^[^:]*:/, "", value); gsub(/[[:space:]]+/, " ", value)
                if (field == "types") types = value
                else if (field == "uris") uris = value
                else if (field == "enabled") enabled = value; gsub(/ /, "", enabled) }
            END { flush() }' "$file"
    done
}

# The first Debian archive this machine's apt sources name: an enabled "deb"
# source whose path ends in /debian, the archive's path on every mirror (not
# debian-security, which holds no release to bootstrap). Stops when there is
# none: the root comes from where this machine's packages come from, or not
# at all.
tintwell_debian_mirror() {
    local mirror
    mirror=$(tintwell_apt_source_uris | grep -m 1 -E '^(https?|ftp|file):/+[^[:space:]]*/debian/?$' |
        sed 's:/*$::') || true
    [[ -n $mirror ]] || tintwell_fail "the apt sources in ${TINTWELL_APT_DIR:-/etc/apt}" \
        "(sources.list, sources.list.d/*.list and *.sources) name no Debian archive, a deb" \
        "source whose path ends in /debian; add this machine's mirror there and run again"
    echo "$mirror"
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
    mirror=$(tintwell_debian_mirror) || exit 1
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

# /sys and /dev of this machine, with a pseudo-terminal and a shared memory
# folder of the root's own; the root's /proc is its own (tintwell_in_own_root).
tintwell_root_mount_system() {
    tintwell_root_mount /sys --bind /sys
    tintwell_root_mount /dev --bind /dev
    tintwell_root_mount /dev/pts --bind /dev/pts
    tintwell_root_mount /dev/shm -t tmpfs -o mode=1777,nosuid,nodev tmpfs
}

# Replaces this shell (run it in the background, or in a subshell) with the
# command in the root, in PID and mount namespaces of its own with a /proc of
# its own: what runs there sees only itself, never another user's or another
# test's processes on this machine (an Orca, a bus, an X server), and
# whatever it starts or mounts ends with it. The root is a mount of its own
# there, so that what runs inside can make PID namespaces in turn
# (unshare --mount-proc refuses where / is no mount).
tintwell_in_own_root() {
    # shellcheck disable=SC2016 # expanded by the inner shell
    exec unshare --pid --mount --fork --kill-child --propagation private /bin/sh -c '
        root=$1
        shift
        mount --rbind "$root" "$root" &&
            mount -t proc -o nosuid,nodev,noexec proc "$root/proc" &&
            exec chroot "$root" "$@"' tintwell-root "$TINTWELL_ROOT_DIR" "$@"
}

tintwell_in_root() {
    chroot "$TINTWELL_ROOT_DIR" env DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 "$@"
}

# The root's installed packages, one name=version a line, sorted.
tintwell_root_packages() {
    # shellcheck disable=SC2016 # dpkg-query's own ${...} fields
    tintwell_in_root dpkg-query -W -f='${Package}=${Version}\n' | sort
}
