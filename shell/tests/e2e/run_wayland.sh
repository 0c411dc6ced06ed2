#!/usr/bin/env bash
# End to end on Wayland: the real varnokt, natively on Qt's Wayland plugin,
# under a Weston of its own (headless, drawing in memory). Checks what the
# game tells the compositor (title, a surface of the fixed size) and what it
# draws (the window on Weston's screen, the first game's header in the
# journal), then ends both. Weston draws no frame; Qt's own frame is left
# off here so that the surface is the client area alone.
# Usage: run_wayland.sh VARNOKT [--screenshot FILE.png]
set -euo pipefail
source "$(dirname "$0")/lib.sh"

varnokt=$1
shift
screenshot=
while (($#)); do
    case $1 in
    --screenshot) screenshot=$2; shift 2 ;;
    *) echo "wayland: unknown option $1" >&2; exit 2 ;;
    esac
done

for tool in weston weston-screenshooter convert; do
    command -v "$tool" >/dev/null || { echo "wayland: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
weston_pid=
game_pid=
cleanup() {
    stop_pids "$game_pid" "$weston_pid"
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "wayland: FAIL: $*" >&2
    [[ -f $work/game.err ]] && grep -v '^\[' "$work/game.err" | sed 's/^/wayland: varnokt: /' >&2
    [[ -f $work/weston.log ]] && tail -n 5 "$work/weston.log" | sed 's/^/wayland: weston: /' >&2
    exit 1
}

# A runtime folder of its own, so the socket cannot meet anyone else's.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=varnokt-e2e
background=#204060
cat >"$work/weston.ini" <<EOF
[core]
idle-time=0
[shell]
background-color=0xff${background#\#}
panel-position=none
locking=false
animation=none
startup-animation=none
EOF
# --debug lets a client take screenshots.
weston --config="$work/weston.ini" --backend=headless-backend.so --use-pixman --debug \
    --socket="$socket" --width=1280 --height=1024 >"$work/weston.log" 2>&1 &
weston_pid=$!
wait_for 100 test -S "$XDG_RUNTIME_DIR/$socket" || fail "weston did not start"

unset DISPLAY QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME
WAYLAND_DISPLAY=$socket WAYLAND_DEBUG=client QT_WAYLAND_DISABLE_WINDOWDECORATION=1 \
    "$varnokt" >"$work/game.out" 2>"$work/game.err" &
game_pid=$!

# What the game asked of the compositor, from the protocol log.
asked() { grep -q "$1" "$work/game.err"; }
size="$window_width, $window_height"
wait_for 100 asked "xdg_toplevel@[0-9]*\\.set_title(\"${title//./\\.}\")" || fail "no toplevel titled «$title»"
wait_for 100 asked "wl_shm_pool@[0-9]*\\.create_buffer(new id wl_buffer@[0-9]*, [0-9]*, $size," ||
    fail "no ${window_width}x$window_height buffer: $(grep -o 'create_buffer([^)]*)' "$work/game.err" | head -n 3)"
asked "xdg_toplevel@[0-9]*\\.set_min_size($size)" || fail "no fixed minimum size"
asked "xdg_toplevel@[0-9]*\\.set_max_size($size)" || fail "no fixed maximum size"
# The desktop entry's name, by which the compositor's dock knows the window.
asked 'xdg_toplevel@[0-9]*\.set_app_id("org\.varnokt\.Varnokt")' ||
    fail "the app_id is not the desktop entry's name: $(grep -o 'set_app_id([^)]*)' "$work/game.err" | head -n 1)"

# What Weston shows: one window of that size on the plain background, the first
# game's header written into its journal (at least four lines of text).
shoot() {
    rm -f "$work"/wayland-screenshot-*.png
    (cd "$work" && WAYLAND_DISPLAY=$socket weston-screenshooter >/dev/null 2>&1) || return 1
    shot=$(ls "$work"/wayland-screenshot-*.png | head -n1)
    [[ -n $shot ]] || return 1
    box=$(convert "$shot" -bordercolor "$background" -border 1 -trim -format '%wx%h%O' info:)
    [[ $box == "${window_width}x$window_height"* ]] || return 1
    IFS=+ read -r _ left top <<<"$box"
    left=$((left - 1)) top=$((top - 1))
    # Rows of the journal box with dark pixels, counted as bands of text.
    read -r jx jy jw _ <<<"$rect_journal"
    bands=$(convert "$shot" -crop "$((jw - 10))x100+$((left + jx + 5))+$((top + jy + 5))" +repage -colorspace gray \
        -threshold 50% -negate -resize '1x100!' -threshold 0 -depth 8 txt:- |
        awk -F'[(,)]' 'NR > 1 { dark = $3 > 0; if (dark && !was) n++; was = dark } END { print n + 0 }')
    ((bands >= 4))
}
wait_for 50 shoot || fail "no ${window_width}x$window_height window with the journal's header on Weston's screen (window ${box:-none}, ${bands:-0} lines of text)"
kill -0 "$game_pid" 2>/dev/null || fail "varnokt is not running"
echo "wayland: a ${window_width}x$window_height surface at $left,$top, $bands lines of text in the journal"
if [[ -n $screenshot ]]; then
    convert "$shot" -crop "${window_width}x$window_height+$left+$top" +repage "$screenshot"
    echo "wayland: screenshot in $screenshot"
fi

# No input reaches a headless Weston, so the close box cannot be clicked:
# the game is ended by its process id, Weston after it.
kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
game_pid=
echo "wayland: passed"
