#!/usr/bin/env bash
# Without a display the program ends with one line on standard error and
# status 1, never with a crash, and the line names the cause and the fix:
# no display named at all, one named that has no server behind it, a
# platform asked for whose display is not set, a stale Wayland socket, and
# Qt's Wayland plugin missing.
set -uo pipefail
varnokt=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"

# A display number with no server: no socket and no lock file for it.
n=77
while [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]]; do n=$((n + 1)); done

status=0
# check WHAT WANTED UNWANTED ENV...: WANTED must be in the line, UNWANTED not.
check() {
    local what=$1 wanted=$2 unwanted=$3
    shift 3
    local err
    err=$(env "$@" "$varnokt" 2>&1 >/dev/null)
    local rc=$?
    local lines
    lines=$(printf '%s\n' "$err" | grep -c .)
    if ((rc != 1)); then
        echo "FAIL ($what): exit status $rc, not 1: $err" >&2
        status=1
    elif [[ $lines != 1 || $err != varnokt:* ]]; then
        echo "FAIL ($what): wanted one 'varnokt:' line, got: $err" >&2
        status=1
    elif [[ $err != *"$wanted"* ]] || [[ -n $unwanted && $err == *"$unwanted"* ]]; then
        echo "FAIL ($what): the line should name '$wanted'${unwanted:+ and not '$unwanted'}: $err" >&2
        status=1
    else
        echo "ok ($what): status $rc, $err"
    fi
}
check "no display" "DISPLAY" "" -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
check "no server" "DISPLAY=:$n" "WAYLAND" -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:$n \
    XDG_RUNTIME_DIR="$work/runtime"
check "xcb, no server" "DISPLAY=:$n" "WAYLAND" -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY=:$n \
    XDG_RUNTIME_DIR="$work/runtime"
check "xcb, no DISPLAY" "set DISPLAY" "WAYLAND_DISPLAY" -u DISPLAY QT_QPA_PLATFORM=xcb \
    WAYLAND_DISPLAY=wayland-0 XDG_RUNTIME_DIR="$work/runtime"
check "wayland, no WAYLAND_DISPLAY" "set WAYLAND_DISPLAY" "" -u WAYLAND_DISPLAY QT_QPA_PLATFORM=wayland \
    DISPLAY=:$n XDG_RUNTIME_DIR="$work/runtime"

# A Wayland socket name with no compositor behind it.
check "stale WAYLAND_DISPLAY" "WAYLAND_DISPLAY=varnokt-none" "" -u DISPLAY -u QT_QPA_PLATFORM \
    WAYLAND_DISPLAY=varnokt-none XDG_RUNTIME_DIR="$work/runtime"

# Qt's Wayland plugin missing: the program, copied, is given a plugin folder
# (through qt.conf beside it) holding all of Qt's plugins but that one.
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS 2>/dev/null || true)
[[ -d $plugins/platforms ]] || plugins=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null)/qt6/plugins
if [[ ! -d $plugins/platforms ]]; then
    echo "FAIL (no wayland plugin): Qt's plugin folder not found" >&2
    exit 1
fi
mkdir -p "$work/plugins/platforms"
for d in "$plugins"/*; do
    [[ $(basename "$d") == platforms ]] || ln -s "$d" "$work/plugins/"
done
for p in "$plugins"/platforms/*; do
    [[ $(basename "$p") == libqwayland* ]] || ln -s "$p" "$work/plugins/platforms/"
done
cp "$varnokt" "$work/varnokt"
printf '[Paths]\nPlugins=%s\n' "$work/plugins" >"$work/qt.conf"
varnokt=$work/varnokt
check "no wayland plugin" "install the qt6-wayland package" "" -u DISPLAY -u QT_QPA_PLATFORM \
    WAYLAND_DISPLAY=varnokt-none XDG_RUNTIME_DIR="$work/runtime"
check "no wayland plugin, asked for" "qt6-wayland" "" -u DISPLAY QT_QPA_PLATFORM=wayland \
    WAYLAND_DISPLAY=varnokt-none XDG_RUNTIME_DIR="$work/runtime"
exit $status
