# Sourced by the tests, the benchmarks and the Windows build: a private X
# server on a display number it picks itself (-displayfd, so no two runs can
# take the same one), stopped by its process id.

# xvfb_start DIR [SCREEN]: starts Xvfb with one screen (WIDTHxHEIGHTxDEPTH,
# 1280x1024x24 unless given), its log in DIR/xvfb.log, and exports DISPLAY
# once it answers; xvfb_pid holds its id. Fails with the log on stderr.
xvfb_start() {
    local dir=$1 screen=${2:-1280x1024x24} tries=100
    : >"$dir/display"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    # The number arrives, in one write, once the server accepts clients.
    until [[ -s $dir/display ]]; do
        if ! kill -0 "$xvfb_pid" 2>/dev/null || ((--tries == 0)); then
            echo "Xvfb did not start: $(cat "$dir/xvfb.log")" >&2
            xvfb_stop
            return 1
        fi
        sleep 0.1
    done
    DISPLAY=:$(head -n 1 "$dir/display")
    export DISPLAY
}

# xvfb_stop: ends the server xvfb_start started, if any, and waits for it.
xvfb_stop() {
    [[ -n ${xvfb_pid:-} ]] || return 0
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
}
