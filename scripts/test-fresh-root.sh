#!/usr/bin/env bash
# Runs the README's test command on a newly bootstrapped Debian 12, as a new
# user would, so that a package the suite needs and no list names fails here:
#
#   scripts/test-fresh-root.sh     # as root
#
# Bootstraps bookworm (minbase, plus git and ca-certificates only) under
# TMPDIR, clones this repository's current commit into it (the commit, not
# the work tree: what is not committed is not tested) and runs
# ./scripts/test.sh there as root, with no display and no standard input, in
# PID and mount namespaces of the root's own with its own /proc, so that the
# suite sees none of this machine's other processes (another user's Orca, say).
# Then checks what a user would see after it: the root sees only its own
# processes; the suite left nothing in /tmp, /var/tmp or the home, nor in the
# clone outside its build folder; and `apt-get autoremove --purge` takes away
# every package the suite installed. Prints every package the root was given
# and every one the suite installed, and exits with the suite's status, or 1
# when a check fails. TINTWELL_FRESH_ROOT_MINUTES (60) bounds the suite's run.
set -euo pipefail
# shellcheck source=lib/packages.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/packages.sh"
# shellcheck source=lib/debian-root.sh
source "$TINTWELL_ROOT/scripts/lib/debian-root.sh"

((EUID == 0)) || tintwell_fail "run as root: debootstrap and chroot need it"
minutes=${TINTWELL_FRESH_ROOT_MINUTES:-60}
tintwell_install_packages "${TINTWELL_FRESH_ROOT_PACKAGES[@]}"
commit=$(git -C "$TINTWELL_ROOT" rev-parse HEAD)
if [[ -n $(git -C "$TINTWELL_ROOT" status --porcelain --untracked-files=no) ]]; then
    echo "Note: the work tree has uncommitted changes; only commit $commit is tested"
fi

tintwell_root_create --include=git,ca-certificates
tintwell_root_mount_system
work=$TINTWELL_ROOT_WORK
tintwell_root_packages >"$work/packages-bootstrapped"
echo "The root's packages ($(wc -l <"$work/packages-bootstrapped")):"
tr '\n' ';' <"$work/packages-bootstrapped" | sed 's/;$/\n/; s/;/; /g' | fold -s -w 100

clone=/root/tintwell
# The clone is made here, where the repository is, and its owner may differ.
git -c safe.directory='*' clone --quiet --no-checkout "$TINTWELL_ROOT" "$TINTWELL_ROOT_DIR$clone"
tintwell_in_root git -C "$clone" checkout --quiet --detach "$commit"
echo "Cloned commit $commit into $clone"

# A process of this machine outside the root, which the root must not see.
probe=tintwell-fresh-root-probe-$$
# shellcheck disable=SC2016 # expanded by the inner shell
setpriv --pdeathsig KILL /bin/bash -c 'exec -a "$0" sleep infinity' "$probe" &
probe_pid=$!
trap 'kill "$probe_pid" 2>/dev/null; tintwell_root_cleanup' EXIT
own_root() { (tintwell_in_own_root "$@"); }
failures=()
own_root /bin/bash "$clone/tests/scripts/check-own-processes.sh" "$probe" ||
    failures+=("the root sees processes of the machine outside it")

# What the suite may write outside the clone: nothing that stays, but for
# what the machine makes of itself, empty: the X servers' socket folders, and
# the /root/.ssh of systemd-tmpfiles (its provision.conf), which runs when a
# package the suite installs brings systemd.
listing() {
    own_root find /tmp /var/tmp /root -xdev \( -path "$clone" -o \( -empty \( -path /tmp/.X11-unix \
        -o -path /tmp/.ICE-unix -o -path /root/.ssh \) \) \) -prune -o -print | sort
}
listing >"$work/listing-before"

echo "Running ./scripts/test.sh in the root (at most $minutes minutes)"
status=0
# A login's environment and nothing of this one: no display, no bus, no Qt
# settings. The check in real browsers is left out there (the release stage
# runs it): the two browsers would be most of what the root downloads. In the background, so that a signal to this script ends it (and
# the trap clears the root) at once rather than when the suite is done.
tintwell_in_own_root /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb TINTWELL_WITHOUT_BROWSERS=1 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    timeout --kill-after=30 "${minutes}m" /bin/bash -c "cd $clone && ./scripts/test.sh" \
    </dev/null &
wait "$!" || status=$?

tintwell_root_packages >"$work/packages-after"
added=$(comm -13 "$work/packages-bootstrapped" "$work/packages-after")
echo "Packages the suite installed ($(grep -c . <<<"$added")):"
tr '\n' ';' <<<"$added" | sed 's/;$/\n/; s/;/; /g' | fold -s -w 100
((status != 124)) || tintwell_fail "the suite did not finish within $minutes minutes"

listing >"$work/listing-after"
left=$(comm -13 "$work/listing-before" "$work/listing-after")
if [[ -n $left ]]; then
    echo "Left by the suite in /tmp, /var/tmp and the home:" >&2
    echo "$left" >&2
    failures+=("the suite left files outside its build folder")
fi
untracked=$(tintwell_in_root git -C "$clone" status --porcelain --ignored | grep -vx '!! build/' || true)
if [[ -n $untracked ]]; then
    echo "Changed or left by the suite in the clone, outside build/:" >&2
    echo "$untracked" >&2
    failures+=("the suite changed the clone outside its build folder")
fi
echo "Listed before and after the suite: $(wc -l <"$work/listing-after") entries of /tmp, /var/tmp" \
    "and /root outside the clone; $( [[ -z $left ]] && echo "none new" || echo "new ones above")"

# The README's removal. apt keeps what a package the root started with
# depends on or recommends (as git recommends patch): that is the root's own.
own_root env DEBIAN_FRONTEND=noninteractive apt-get autoremove --purge -y \
    -o APT::AutoRemove::SuggestsImportant=false >"$work/autoremove.log" 2>&1 ||
    failures+=("apt-get autoremove failed: $(tail -n 5 "$work/autoremove.log")")
tintwell_root_packages >"$work/packages-autoremoved"
kept=""
owned=0
while IFS= read -r package; do
    name=${package%%=*}
    wanted_by=$(tintwell_in_root apt-cache rdepends --installed --no-suggests --no-conflicts \
        --no-breaks --no-replaces --no-enhances "$name" | tail -n +3 | tr -d ' |' |
        grep -Fxf <(sed 's/=.*//' "$work/packages-bootstrapped") | paste -sd, -) || true
    if [[ -n $wanted_by ]]; then
        echo "Kept by apt-get autoremove, as the root's own $wanted_by want it: $name"
        owned=$((owned + 1))
    else
        kept+="$package"$'\n'
    fi
done < <(comm -13 "$work/packages-bootstrapped" "$work/packages-autoremoved")
kept=${kept%$'\n'}
if [[ -n $kept ]]; then
    echo "Installed by the suite and kept by apt-get autoremove ($(grep -c . <<<"$kept")):" >&2
    tr '\n' ';' <<<"$kept" | sed 's/;$/\n/; s/;/; /g' | fold -s -w 100 >&2
    failures+=("apt-get autoremove keeps packages the suite installed")
else
    echo "apt-get autoremove --purge took away the packages the suite installed, all" \
        "$(grep -c . <<<"$added") but the $owned that the root's own packages want"
fi

((status == 0)) || failures+=("./scripts/test.sh failed in the fresh root with status $status")
if ((${#failures[@]} > 0)); then
    tintwell_fail "$(printf '%s; ' "${failures[@]}")"
fi
echo "The suite passed in a fresh Debian 12 root, ${SECONDS} s after the start; the root is removed next"
