#!/usr/bin/env bash
# End to end: the real varnokt under an X server of its own, driven the way a
# player does it: look at the window, copy the journal out, click Google,
# close the window. With --wm, under a window manager (openbox), which adds a
# frame the window must centre and owns the close box.
# With --scale N, at QT_SCALE_FACTOR=N on a screen N times as large, where the
# window measures N times as many pixels.
# Usage: run_e2e.sh VARNOKT X_CLOSE [--wm openbox] [--scale N] [--screenshot FILE.png]
set -euo pipefail
source "$(dirname "$0")/lib.sh"

varnokt=$1
x_close=$2
shift 2
wm=
screenshot=
scale=1
while (($#)); do
    case $1 in
    --wm) wm=$2; shift 2 ;;
    --screenshot) screenshot=$2; shift 2 ;;
    --scale) scale=$2; shift 2 ;;
    *) echo "e2e: unknown option $1" >&2; exit 2 ;;
    esac
done

for tool in Xvfb xdotool xwininfo xprop xclip $wm; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
wm_pid=
game_pid=
cleanup() {
    stop_pids "$game_pid" "$wm_pid" "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "e2e: FAIL: $*" >&2
    [[ -f $work/game.err ]] && sed 's/^/e2e: varnokt: /' "$work/game.err" >&2
    exit 1
}

screen_w=$((1280 * scale))
screen_h=$((1024 * scale))
# The client area in the screen's pixels, and a point of the window in them.
client_w=$((window_width * scale))
client_h=$((window_height * scale))
at() { echo "$((x + $1 * scale)) $((y + $2 * scale))"; }
xvfb_start "$work" "${screen_w}x${screen_h}x24" || fail "no X server"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
((scale == 1)) || export QT_SCALE_FACTOR=$scale
export XDG_RUNTIME_DIR=$work

if [[ -n $wm ]]; then
    "$wm" >"$work/wm.log" 2>&1 &
    wm_pid=$!
    wm_up() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
    wait_for 100 wm_up || fail "$wm did not start: $(cat "$work/wm.log")"
fi

# The game takes no command-line arguments: Qt's own must not retitle or move it.
"$varnokt" -qwindowtitle Hacked -qwindowgeometry 300x200+0+0 -reverse \
    >"$work/game.out" 2>"$work/game.err" &
game_pid=$!

find_window() { xdotool search --onlyvisible --name "$title_re" | head -n1 | grep .; }
wait_for 100 find_window >/dev/null || fail "no window titled «$title»"
wid=$(find_window)

# The client area, and the frame around it centred on the screen. Without a
# window manager the frame is the client area.
info=$(xwininfo -id "$wid")
width=$(awk '/^ *Width:/ {print $2}' <<<"$info")
height=$(awk '/^ *Height:/ {print $2}' <<<"$info")
[[ $width == "$client_w" && $height == "$client_h" ]] ||
    fail "client area is ${width}x${height}, not ${client_w}x${client_h}"
left=0 right=0 top=0 bottom=0
if [[ -n $wm ]]; then
    extents() { xprop -id "$wid" _NET_FRAME_EXTENTS | grep -q ' = '; }
    wait_for 100 extents || fail "$wm put no frame around the window"
    IFS=', ' read -r left right top bottom <<<"$(xprop -id "$wid" _NET_FRAME_EXTENTS | sed 's/.*= //')"
    ((top > 0)) || fail "no title bar from $wm"
fi
outer_w=$((client_w + left + right))
outer_h=$((client_h + top + bottom))
want_x=$(((screen_w - outer_w) / 2 + left))
want_y=$(((screen_h - outer_h) / 2 + top))
centred() {
    info=$(xwininfo -id "$wid")
    x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
    y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
    [[ $x == "$want_x" && $y == "$want_y" ]]
}
# The frame arrives after mapping and the window centres again then.
wait_for 50 centred || fail "client area at $x,$y, not at $want_x,$want_y: the frame is not centred"

# What a window manager is told: a fixed size, no minimize or maximize box.
hints=$(xprop -id "$wid" WM_NORMAL_HINTS)
grep -q "minimum size: $client_w by $client_h" <<<"$hints" || fail "no fixed minimum size: $hints"
grep -q "maximum size: $client_w by $client_h" <<<"$hints" || fail "no fixed maximum size: $hints"
motif=$(xprop -id "$wid" _MOTIF_WM_HINTS | sed 's/.*= //')
IFS=', ' read -r _ functions decorations _ <<<"$motif"
(((functions & 0x18) == 0 && (decorations & 0x60) == 0)) ||
    fail "a minimize or maximize box is asked for: $motif"
# The icon in every hicolor size, so a title bar at 2x need not enlarge 16x16
# (Qt hands them over in the screen's pixels, up to the largest there is).
icons=$(xprop -len 1000000 -id "$wid" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' | tr '\n' ' ')
for size in 16 32 48 64 128 256; do
    size=$((size * scale > 256 ? 256 : size * scale))
    grep -q "Icon ($size x $size)" <<<"$icons" || fail "no ${size}x${size} window icon: $icons"
done
# Docks and task switchers know the window's desktop entry by its class.
class=$(xprop -id "$wid" WM_CLASS)
[[ $class == 'WM_CLASS(STRING) = "org.varnokt.Varnokt", "org.varnokt.Varnokt"' ]] ||
    fail "the window's class is not the desktop entry's name: $class"
if [[ -n $wm ]]; then
    # What the window manager made of it (it may still offer to minimize).
    actions=$(xprop -id "$wid" _NET_WM_ALLOWED_ACTIONS)
    grep -q '_NET_WM_ACTION_CLOSE' <<<"$actions" || fail "$wm offers no close: $actions"
    grep -qE '_NET_WM_ACTION_(RESIZE|MAXIMIZE)' <<<"$actions" && fail "$wm lets the window be resized: $actions"
fi

# The journal as the player copies it: click into it, select all, copy.
copy_journal() {
    xdotool mousemove $(at $(centre_of journal)) click 1
    xdotool key ctrl+a ctrl+c
    sleep 0.3
    timeout 5 xclip -o -selection clipboard >"$work/journal.txt"
}
stamp=$stamp_re
header_status="^$stamp $header_line_re\$"

wait_for 50 copy_journal || fail "could not copy the journal"
mapfile -t lines <"$work/journal.txt"
[[ ${#lines[@]} -ge 4 ]] || fail "journal has ${#lines[@]} lines: $(cat "$work/journal.txt")"
[[ ${lines[0]} =~ $header_status ]] || fail "first line is not the header's status line: ${lines[0]}"
[[ ${lines[1]} == 'Пожалуйста, даже если не доиграете до конца, отправьте мне журнал игры на почту' ]] ||
    fail "second line: ${lines[1]}"
[[ -n ${lines[2]} ]] || fail "no contact address line"
[[ ${lines[3]} == "Тема: $title" ]] || fail "fourth line: ${lines[3]}"

# Google, at the top left of the window.
xdotool mousemove $(at $(centre_of btn_google)) click 1
sleep 0.5
kill -0 "$game_pid" 2>/dev/null || fail "varnokt died after the Google click"
copy_journal || fail "could not copy the journal after the Google click"
mapfile -t after <"$work/journal.txt"
google_line="^$stamp $google_first_line_re\$"
[[ ${after[0]} =~ $google_line ]] || fail "unexpected top line after the Google click: ${after[0]}"
[[ ${#after[@]} -eq $((${#lines[@]} + 1)) ]] || fail "the Google click added $((${#after[@]} - ${#lines[@]})) lines"
echo "e2e: Google wrote its line"

if [[ -n $screenshot ]]; then
    command -v import >/dev/null || fail "import (imagemagick) is not installed"
    # A click below the lines drops the selection the copying left.
    xdotool mousemove $(at $(corner_of journal)) click 1
    xdotool mousemove $(at $(outside))
    sleep 0.3
    import -window "$wid" "$screenshot"
    echo "e2e: screenshot in $screenshot"
fi

# The close box's request: the program ends by itself, with status 0.
"$x_close" ${wm:+--wm} "$wid"
ended_cleanly 100 "$game_pid" || fail "$why"
game_pid=
echo "e2e: passed"
