# shellcheck shell=bash
# Commands and daemons that end with the check that started them, however it
# ends (a failure, a time-out, a signal, even SIGKILL, where no trap runs):
#
#   contained_daemon COMMAND...  runs the command with SIGKILL as its parent-
#                                death signal: it dies with this shell (start
#                                it in the background, with &)
#   contained_run COMMAND...     runs the command in a PID namespace of its own
#                                where the machine allows it (as root, or in a
#                                user namespace), so that whatever it starts,
#                                daemons that leave their parent included, is
#                                killed with it; and it dies with this shell
#
# A change of user (setpriv --reuid) clears the parent-death signal: a command
# that changes its user sets it again after the change (setpriv --pdeathsig KILL).

contained_daemon() {
    exec setpriv --pdeathsig KILL "$@"
}

contained_namespace=()
contained_looked=0
contained_find_namespace() {
    local candidate words
    ((contained_looked == 0)) || return 0
    contained_looked=1
    for candidate in "unshare --pid --fork --mount-proc --kill-child" \
        "unshare --user --map-root-user --pid --fork --mount-proc --kill-child"; do
        read -ra words <<<"$candidate"
        if "${words[@]}" true 2>/dev/null; then
            contained_namespace=("${words[@]}")
            return 0
        fi
    done
    echo "note    no PID namespace here: a daemon that leaves its parent may outlive the check"
}

contained_run() {
    contained_find_namespace
    setpriv --pdeathsig KILL "${contained_namespace[@]}" "$@"
}
