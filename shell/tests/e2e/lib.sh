# Shared by the end-to-end scripts (sourced): waiting for something to be
# up, and ending the processes a script started, by their ids.

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_for() {
    local tries=$1
    shift
    while ! "$@" 2>/dev/null; do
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
