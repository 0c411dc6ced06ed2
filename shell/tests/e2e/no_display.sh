#!/usr/bin/env bash
# Without a display the program ends with one line on standard error and a
# non-zero status, never with a crash: first with no display named at all,
# then with one named that has no server behind it.
set -uo pipefail
varnokt=$1

# A display number with no server: no socket and no lock file for it.
n=77
while [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]]; do n=$((n + 1)); done

status=0
check() {
    local what=$1
    shift
    local err
    err=$(env "$@" "$varnokt" 2>&1 >/dev/null)
    local rc=$?
    local lines
    lines=$(printf '%s\n' "$err" | grep -c .)
    if ((rc == 0 || rc > 128)); then
        echo "FAIL ($what): exit status $rc" >&2
        status=1
    elif [[ $lines != 1 || $err != varnokt:* ]]; then
        echo "FAIL ($what): wanted one 'varnokt:' line, got: $err" >&2
        status=1
    else
        echo "ok ($what): status $rc, $err"
    fi
}
check "no display" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
check "no server" -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:$n XDG_RUNTIME_DIR=/tmp
check "xcb, no server" -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY=:$n XDG_RUNTIME_DIR=/tmp
exit $status
