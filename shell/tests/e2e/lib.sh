# Shared by the end-to-end scripts (sourced): waiting for something to be
# up, and ending the processes a script started, by their ids; and the
# control table's facts (table.sh); a private X server (xvfb.sh).
source "$(dirname "${BASH_SOURCE[0]}")/table.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib/xvfb.sh"

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
    local tries=$1
    shift
    while ! "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        ((tries > 0)) || return 1
        sleep 0.1
    done
}

# Ends the given process ids (empty ones are skipped), in that order, and
# waits for the last, the server the others were clients of.
stop_pids() {
    local pid last=
    for pid in "$@"; do
        [[ -n $pid ]] || continue
        kill "$pid" 2>/dev/null || true
        last=$pid
    done
    [[ -n $last ]] && wait "$last" 2>/dev/null || true
}

# True once process $1 is gone.
gone() { ! kill -0 "$1" 2>/dev/null; }

# After the close request: process $2, a child of this shell, must end by
# itself within $1 tenths of a second, with status 0. On failure `why` says
# what happened.
ended_cleanly() {
    local status=0
    wait_for "$1" gone "$2" || { why="varnokt still runs after the close request"; return 1; }
    wait "$2" || status=$?
    ((status == 0)) || { why="varnokt ended with status $status"; return 1; }
}
