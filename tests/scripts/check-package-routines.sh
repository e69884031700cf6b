#!/usr/bin/env bash
# The routines the scripts install their packages and build with
# (scripts/lib/packages.sh), tried without touching this machine's apt or
# build tree:
#
#   tests/scripts/check-package-routines.sh SOURCE_DIR lock|dry-run|no-rights|run-builds-the-program
#
# lock: apt-get waits for another apt's lock on a private apt state (dpkg's
#   lock and the package lists' lock, each held by a process of this test),
#   says that it waits, goes on once the lock is free and gives up at the limit.
# dry-run: a list with repeats is printed and installed once each, in order,
#   and every script's dry run ends with status 0 after saying what it would
#   run, before it builds or runs anything (each tool it would run is a fake
#   that records the call); on a machine with nothing installed (a fake
#   dpkg-query), run.sh would install what the program's build and run need
#   and no test library, test.sh those too.
# no-rights: a user whom sudo refuses (a fake sudo that answers as sudo does
#   for a user outside the sudoers file) is told to ask an administrator and
#   given the command, with --no-install-recommends; apt-get is never run.
# run-builds-the-program: scripts/run.sh, with no display, configures a new
#   tree without the tests and benchmarks and builds the program's target
#   alone (cmake is a fake that records its arguments), and speaks of no test.
set -euo pipefail
source_dir=${1:?usage: check-package-routines.sh SOURCE_DIR PART}
part=${2:?usage: check-package-routines.sh SOURCE_DIR PART}
work=$(mktemp -d)
holder=""
# An exit trap's bare `return` would give the exit status (77 for a skip),
# and set -e would then end the trap before it removes the work folder.
stop_holder() {
    [[ -n $holder ]] || return 0
    kill "$holder" 2>/dev/null || true
    wait "$holder" 2>/dev/null || true
    holder=""
}
trap 'stop_holder; rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Fakes of the tools, each recording its call; they fail unless told otherwise.
fake_tools() { # STATUS TOOL...
    local status=$1 tool
    shift
    mkdir -p "$work/bin"
    for tool in "$@"; do
        printf '#!/bin/sh\necho "%s $*" >>"%s/called"\nexit %s\n' "$tool" "$work" "$status" \
            >"$work/bin/$tool"
        chmod +x "$work/bin/$tool"
    done
}

# Holds FILE with a POSIX lock, as apt does, for SECONDS; returns once held.
hold_lock() { # FILE SECONDS
    mkfifo "$work/held"
    /usr/bin/python3 -c '
import fcntl, sys, time
lock = open(sys.argv[1], "a")
fcntl.lockf(lock, fcntl.LOCK_EX)
open(sys.argv[3], "w").write("held\n")
time.sleep(float(sys.argv[2]))' "$1" "$2" "$work/held" &
    holder=$!
    read -r -t 10 _ <"$work/held" || fail "no lock on $1"
    rm "$work/held"
}

check_lock() {
    local state=$work/apt
    mkdir -p "$state/dpkg" "$state/lists/partial" "$state/cache/archives/partial" \
        "$state/sources.list.d"
    touch "$state/dpkg/status" "$state/sources.list"
    local private=(-o Dir::State::status="$state/dpkg/status" -o Dir::State="$state"
        -o Dir::State::Lists="$state/lists" -o Dir::Cache="$state/cache"
        -o Dir::Etc::SourceList="$state/sources.list" -o Dir::Etc::SourceParts="$state/sources.list.d")
    # shellcheck source=../../scripts/lib/packages.sh
    source "$source_dir/scripts/lib/packages.sh"
    if ((EUID != 0)); then
        echo "SKIP: apt-get takes its locks only as root"
        exit 77
    fi
    local started status
    waits() { # WHAT LOCK-FILE HELD-SECONDS LIMIT EXPECTED-STATUS SAID APT-ARGUMENTS...
        local what=$1 lock=$2 held=$3 limit=$4 expected=$5 said=$6
        shift 6
        hold_lock "$lock" "$held"
        started=$SECONDS status=0
        TINTWELL_APT_LOCK_SECONDS=$limit tintwell_apt_get "${private[@]}" "$@" \
            >"$work/out" 2>&1 || status=$?
        local took=$((SECONDS - started))
        stop_holder
        ((status == expected)) || fail "$what: status $status, not $expected: $(cat "$work/out")"
        grep -q "$said" "$work/out" || fail "$what: did not say '$said': $(cat "$work/out")"
        echo "$what: status $status after $took s, saying: $(grep -m 1 "$said" "$work/out")"
        took_seconds=$took
    }
    local took_seconds
    waits "install, dpkg's lock held 3 s" "$state/dpkg/lock-frontend" 3 30 0 \
        'Waiting for cache lock' install -y
    ((took_seconds >= 2)) || fail "the install did not wait for the lock"
    waits "update, the lists' lock held 3 s" "$state/lists/lock" 3 30 0 \
        'waiting for it (at most 30 s)' update
    ((took_seconds >= 2)) || fail "the update did not wait for the lock"
    # Apt says it waits only once it has waited a while, which a loaded machine
    # may not reach within the limit; that it gives up is what matters here.
    waits "install, dpkg's lock held past a 2 s limit" "$state/dpkg/lock-frontend" 60 2 100 \
        'Unable to acquire the dpkg frontend lock' install -y
    ((took_seconds >= 1 && took_seconds < 30)) || fail "the install did not give up at its limit"
    waits "update, the lists' lock held past a 2 s limit" "$state/lists/lock" 60 2 100 \
        'waiting for it (at most 2 s)' update
    ((took_seconds >= 1 && took_seconds < 30)) || fail "the update did not give up at its limit"
}

check_dry_run() {
    fake_tools 1 apt-get sudo cmake ctest cpack ninja Xvfb debootstrap git chroot
    local absent=tintwell-check-no-such-package
    (
        # shellcheck source=../../scripts/lib/packages.sh
        source "$source_dir/scripts/lib/packages.sh"
        PATH=$work/bin:$PATH TINTWELL_DRY_RUN=1 tintwell_install_packages \
            "$absent-b" "$absent-a" "$absent-b" dpkg "$absent-a" "$absent-b"
        echo "went on after the dry run"
    ) >"$work/out" 2>&1 || fail "the dry run failed: $(cat "$work/out")"
    grep -qx "Would install missing Debian packages: $absent-b $absent-a" "$work/out" ||
        fail "the packages were not listed once each in order: $(cat "$work/out")"
    grep -q "^would run: .*apt-get -o DPkg::Lock::Timeout=[0-9]* install -y --no-install-recommends $absent-b $absent-a\$" \
        "$work/out" || fail "no install of each package once: $(cat "$work/out")"
    grep -q "went on" "$work/out" && fail "the script went on after the dry run"
    grep -q "^Installing" "$work/out" && fail "a dry run said it was installing: $(cat "$work/out")"
    echo "A list with repeats: $(grep '^Would install' "$work/out")"

    local scripts=(scripts/run.sh scripts/test.sh scripts/make-deb.sh scripts/screenshot.sh
        scripts/soak.sh scripts/fuzz.sh scripts/test-sanitizers.sh bench/run.sh)
    if ((EUID == 0)); then
        touch "$work/tintwell_0_amd64.deb"
        scripts+=(scripts/test-fresh-root.sh scripts/pick-through-real-portal.sh
            "scripts/check-deb.sh $work/tintwell_0_amd64.deb")
    fi
    local script status
    for script in "${scripts[@]}"; do
        status=0
        # shellcheck disable=SC2086 # the script and its argument
        (cd "$work" && PATH=$work/bin:$PATH TINTWELL_DRY_RUN=1 "$source_dir"/$script) \
            </dev/null >"$work/out" 2>&1 || status=$?
        ((status == 0)) || fail "$script: status $status in a dry run: $(cat "$work/out")"
        [[ ! -e $work/called ]] || fail "$script ran in a dry run: $(cat "$work/called")"
        tail -n 1 "$work/out" | grep -q '^Dry run: .*stopping before the build$' ||
            fail "$script did not end by saying so: $(cat "$work/out")"
        echo "$script: $(tail -n 1 "$work/out")"
    done

    fake_tools 1 dpkg-query
    local would
    for script in run test; do
        (cd "$work" && PATH=$work/bin:$PATH TINTWELL_DRY_RUN=1 "$source_dir/scripts/$script.sh") \
            </dev/null >"$work/out" 2>&1 || fail "$script.sh: a dry run failed: $(cat "$work/out")"
        would=" $(sed -n 's/^Would install missing Debian packages: //p' "$work/out") "
        [[ $would == *" g++ "* && $would == *" qt6-base-dev "* && $would == *" fonts-noto-cjk "* ]] ||
            fail "$script.sh would not install the program's packages: $would"
        case $script:$would in
        run:*" libgtest-dev "* | run:*" libgmock-dev "* | run:*" libbenchmark-dev "*)
            fail "run.sh would install a test library: $would" ;;
        test:*" libgtest-dev "*" xvfb "*) ;;
        test:*) fail "test.sh would not install the tests' packages: $would" ;;
        esac
        echo "$script.sh on an empty machine would install:$would"
    done
}

check_no_rights() {
    mkdir -p "$work/root/scripts"
    cp -r "$source_dir/scripts/lib" "$work/root/scripts/lib"
    fake_tools 1 apt-get apt-mark
    cat >"$work/bin/sudo" <<FAKE
#!/bin/sh
echo "sudo \$*" >>"$work/called"
echo "\$(id -un) is not in the sudoers file." >&2
exit 1
FAKE
    chmod +x "$work/bin/sudo"
    local absent=tintwell-check-no-such-package as_user=() status=0
    # As root, the check itself runs as nobody: sudo is for those who are not.
    if ((EUID == 0)); then
        chmod -R a+rX "$work"
        chmod a+w "$work"
        as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    # shellcheck disable=SC2016 # expanded by the inner shell
    "${as_user[@]}" env PATH="$work/bin:$PATH" /bin/bash -c '
        set -euo pipefail
        source "$1/scripts/lib/packages.sh"
        tintwell_install_packages "$2-a" dpkg "$2-b"
        echo "went on without the packages"' check "$work/root" "$absent" \
        </dev/null >"$work/out" 2>&1 || status=$?
    ((status == 1)) || fail "status $status, not 1: $(cat "$work/out")"
    grep -q "went on" "$work/out" && fail "it went on without the packages"
    grep -q "is not in the sudoers file" "$work/out" || fail "sudo's own words are lost: $(cat "$work/out")"
    grep -q "Ask an administrator" "$work/out" || fail "no advice: $(cat "$work/out")"
    grep -qx "    apt-get update && apt-get install --no-install-recommends $absent-a $absent-b" \
        "$work/out" || fail "not the administrator's command: $(cat "$work/out")"
    grep -q '^apt-get\|^apt-mark\|^sudo .*apt' "$work/called" && fail "apt ran: $(cat "$work/called")"
    echo "A user whom sudo refuses is told:"
    cat "$work/out"
}

check_run_builds_the_program() {
    # A root of its own: no build tree yet.
    mkdir -p "$work/root"
    cp -r "$source_dir/scripts" "$work/root/scripts"
    fake_tools 0 cmake
    fake_tools 1 apt-get sudo
    local status=0
    env -u DISPLAY -u WAYLAND_DISPLAY PATH="$work/bin:$PATH" "$work/root/scripts/run.sh" \
        </dev/null >"$work/out" 2>&1 || status=$?
    ((status == 1)) || fail "run.sh without a display: status $status: $(cat "$work/out")"
    grep -q "no display to show it on" "$work/out" || fail "run.sh did not say why: $(cat "$work/out")"
    grep -qi 'test' "$work/out" && fail "run.sh speaks of tests: $(cat "$work/out")"
    cat >"$work/expected" <<'CALLS'
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release --log-level=WARNING -DTINTWELL_BUILD_TESTS=OFF -DTINTWELL_BUILD_BENCH=OFF
cmake --build build/release --target tintwell tintwell_documents
CALLS
    diff "$work/expected" "$work/called" >&2 || fail "run.sh did not build the program alone"
    echo "run.sh ran: $(paste -sd';' "$work/called")"
}

case $part in
lock) check_lock ;;
dry-run) check_dry_run ;;
no-rights) check_no_rights ;;
run-builds-the-program) check_run_builds_the_program ;;
*) fail "no part named $part" ;;
esac
