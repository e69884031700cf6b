#!/usr/bin/env bash
# Runs the README's test command on a newly bootstrapped Debian 12, as a new
# user would, so that a package the suite needs and no list names fails here:
#
#   scripts/test-fresh-root.sh     # as root
#
# Bootstraps bookworm (minbase, plus git and ca-certificates only) under
# TMPDIR, clones this repository's current commit into it (the commit, not
# the work tree: what is not committed is not tested) and runs
# ./scripts/test.sh there as root, with no display and no standard input.
# Prints every package the root was given and every one the suite installed,
# and exits with the suite's status. TINTWELL_FRESH_ROOT_MINUTES (60) bounds
# the suite's run.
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
tintwell_root_packages >"$TINTWELL_ROOT_WORK/packages-bootstrapped"
echo "The root's packages ($(wc -l <"$TINTWELL_ROOT_WORK/packages-bootstrapped")):"
tr '\n' ';' <"$TINTWELL_ROOT_WORK/packages-bootstrapped" | sed 's/;$/\n/; s/;/; /g' | fold -s -w 100

clone=/root/tintwell
# The clone is made here, where the repository is, and its owner may differ.
git -c safe.directory='*' clone --quiet --no-checkout "$TINTWELL_ROOT" "$TINTWELL_ROOT_DIR$clone"
tintwell_in_root git -C "$clone" checkout --quiet --detach "$commit"
echo "Cloned commit $commit into $clone"

echo "Running ./scripts/test.sh in the root (at most $minutes minutes)"
status=0
# A login's environment and nothing of this one: no display, no bus, no Qt
# settings. The check in real browsers is left out there (the release stage
# runs it): the two browsers would be most of what the root downloads. In the background, so that a signal to this script ends it (and
# the trap clears the root) at once rather than when the suite is done.
chroot "$TINTWELL_ROOT_DIR" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb TINTWELL_WITHOUT_BROWSERS=1 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    timeout --kill-after=30 "${minutes}m" /bin/bash -c "cd $clone && ./scripts/test.sh" \
    </dev/null &
wait "$!" || status=$?

tintwell_root_packages >"$TINTWELL_ROOT_WORK/packages-after"
added=$(comm -13 "$TINTWELL_ROOT_WORK/packages-bootstrapped" "$TINTWELL_ROOT_WORK/packages-after")
echo "Packages the suite installed ($(grep -c . <<<"$added")):"
tr '\n' ';' <<<"$added" | sed 's/;$/\n/; s/;/; /g' | fold -s -w 100
((status != 124)) || tintwell_fail "the suite did not finish within $minutes minutes"
((status == 0)) || tintwell_fail "./scripts/test.sh failed in the fresh root with status $status"
echo "The suite passed in a fresh Debian 12 root, ${SECONDS} s after the start; the root is removed next"
