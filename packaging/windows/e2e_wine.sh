#!/usr/bin/env bash
# End to end on Windows (Wine): varnokt.exe unpacked from the zip, on the X
# display and Wine prefix the caller set up (scripts/windows.sh). Windows
# itself is asked about the window (win_probe); input comes through X as a
# player's does. Checks the title, the fixed client area, the frame centred
# on the screen, the header without input, a press's line, Shift+Tab leaving
# the journal, a death box and the new game after it, a second start opening
# a second game, the close box ending each program with status 0, and a
# start that fails telling why in a box and ending with status 1.
# Usage: e2e_wine.sh WINE ZIP NAME WIN_PROBE [--screenshot FILE.png]
set -euo pipefail
wine=$1 zip=$2 name=$3 probe=$4
shift 4
screenshot=
[[ ${1:-} == --screenshot ]] && screenshot=$2
test_name=windows_e2e
source "$(dirname "$0")/wine_lib.sh"

exe=$work/$name/varnokt.exe

# Started from a Windows shell without the X display's name in its
# environment, as on Windows (Wine itself still finds it). The game takes no
# command-line arguments: Qt's own must not retitle or move it.
win_exe="Z:$exe"
start_game() {
    "$wine" cmd /c "set DISPLAY=&& ${win_exe//\//\\} $*" >>"$work/game.out" 2>>"$work/game.err" &
    game_pids+=($!)
}
start_game -qwindowtitle Hacked -qwindowgeometry 300x200+0+0 -reverse
game_pid=${game_pids[0]}

probe window "$title" 60 "Z:$work/window.txt" || fail "no window titled «$title»"
windows_pids=("$(field pid)")
read -r cw ch <<<"$(field client)"
[[ $cw == "$window_width" && $ch == "$window_height" ]] ||
    fail "client area is ${cw}x${ch}, not ${window_width}x$window_height"
read -r fl ft fr fb <<<"$(field frame)"
read -r ml mt mr mb <<<"$(field monitor)"
[[ $(field primary) == 1 ]] || fail "not on the primary monitor"
# The first centring may count the client area only; the game centres the
# frame again once it is known, so the place is read until it settles.
# Wine's frame is a few pixels taller than the margins it reports to Qt, so
# the frame lands up to that much below the exact centre.
for _ in $(seq 20); do
    want_x=$((ml + (mr - ml - (fr - fl)) / 2))
    want_y=$((mt + (mb - mt - (fb - ft)) / 2))
    dx=$((fl - want_x)) dy=$((ft - want_y))
    ((dx == 0 && dy >= 0 && dy <= 4)) && break
    sleep 0.2
    probe window "$title" 60 "Z:$work/window.txt" || fail "no window titled «$title»"
    read -r fl ft fr fb <<<"$(field frame)"
done
((dx == 0 && dy >= 0 && dy <= 4)) ||
    fail "frame at $fl,$ft ($((fr - fl))x$((fb - ft))), not centred at $want_x,$want_y on $ml $mt $mr $mb"
[[ $(field minimizebox) == 0 && $(field maximizebox) == 0 && $(field sizing) == 0 && $(field sysmenu) == 1 ]] ||
    fail "frame style: $(tr '\n' ' ' <"$work/window.txt")"
# Wine shows the window to X under the same title.
xdotool search --onlyvisible --name "$title_re" >/dev/null || fail "X sees no window titled «$title»"
read -r ox oy <<<"$(field origin)"
echo "windows_e2e: «$title», client ${window_width}x$window_height at $ox,$oy, frame centred (${dy} px below the centre)"

# The journal as the player copies it: click into it, select all, copy.
read -r jx jy <<<"$(centre_of journal)"
read -r kx ky <<<"$(corner_of journal)"
copy_journal() {
    xdotool mousemove "$((ox + jx))" "$((oy + jy))" click 1
    sleep 0.2
    xdotool key ctrl+a ctrl+c
    sleep 0.3
    probe clipboard "Z:$work/journal.txt"
    mapfile -t journal <"$work/journal.txt"
    ((${#journal[@]} >= 4))
}
stamp=$stamp_re
header_status="^$stamp $header_line_re\$"
check_header() {
    [[ ${journal[0]} =~ $header_status ]] || fail "$1: first line is not the header's status line: ${journal[0]}"
    [[ ${journal[1]} == 'Пожалуйста, даже если не доиграете до конца, отправьте мне журнал игры на почту' ]] ||
        fail "$1: second line: ${journal[1]}"
    [[ -n ${journal[2]} ]] || fail "$1: no contact address line"
    [[ ${journal[3]} == "Тема: $title" ]] || fail "$1: fourth line: ${journal[3]}"
}
for _ in 1 2 3 4 5; do copy_journal && break; sleep 1; done
((${#journal[@]} >= 4)) || fail "could not copy the journal: $(cat "$work/journal.txt")"
check_header "at start"
lines=${#journal[@]}
echo "windows_e2e: the header was there without input"

# Google, at the top left of the window.
read -r gx gy <<<"$(centre_of btn_google)"
press_google() { xdotool mousemove "$((ox + gx))" "$((oy + gy))" click 1; sleep 0.3; }
press_google
kill -0 "$game_pid" 2>/dev/null || fail "varnokt died after the Google click"
copy_journal || fail "could not copy the journal after the Google click"
google_line="^$stamp $google_first_line_re\$"
[[ ${journal[0]} =~ $google_line ]] || fail "unexpected top line after the Google click: ${journal[0]}"
((${#journal[@]} == lines + 1)) || fail "the Google click added $((${#journal[@]} - lines)) lines"
echo "windows_e2e: Google wrote its line"

if [[ -n $screenshot ]]; then
    command -v import >/dev/null || fail "import (imagemagick) is not installed"
    xdotool mousemove "$((ox + kx))" "$((oy + ky))" click 1
    read -r cx cy <<<"$(outside)"
    xdotool mousemove "$((ox + cx))" "$((oy + cy))"
    sleep 0.5
    # The client area: with no window manager on the X server, Wine draws no frame.
    import -window root -crop "${window_width}x$window_height+$ox+$oy" +repage "$screenshot.tmp.png"
    convert "$screenshot.tmp.png" -strip -define png:exclude-chunks=date,time -colors 64 "$screenshot"
    rm -f "$screenshot.tmp.png"
    echo "windows_e2e: screenshot in $screenshot"
fi

# Shift+Tab, with or without Ctrl, leaves the journal for the control before
# it and types nothing (Windows gives the key the text of a tab): Space then
# presses that control, Гулять.
walk_line="^$stamp День:[0-9]+ .* Прогулялись Нстр\\+[0-9]+\$"
for keys in shift+Tab ctrl+shift+Tab; do
    xdotool mousemove "$((ox + jx))" "$((oy + jy))" click 1
    sleep 0.2
    xdotool key "$keys" space
    sleep 0.3
    lines=${#journal[@]}
    copy_journal || fail "could not copy the journal after $keys"
    [[ ${journal[0]} =~ $walk_line ]] || fail "$keys from the journal, then Space: top line ${journal[0]}"
    ((${#journal[@]} == lines + 1)) || fail "$keys and Space added $((${#journal[@]} - lines)) lines"
    grep -q $'\t' "$work/journal.txt" && fail "$keys typed a tab into the journal"
done
echo "windows_e2e: Shift+Tab and Ctrl+Shift+Tab left the journal and typed nothing"

# Google again and again: every press costs a day of life, until the box.
died=
for _ in $(seq 30); do
    press_google
    if probe window "$death_title" 1 "Z:$work/box.txt"; then died=1; break; fi
done
[[ -n $died ]] || fail "no «$death_title» box after 30 more presses"
xdotool key Return
gone() { ! probe window "$death_title" 0 "Z:$work/box.txt"; }
for _ in $(seq 20); do gone && break; sleep 0.3; done
gone || fail "Enter did not dismiss the «$death_title» box"
before=${journal[0]}
for _ in 1 2 3 4 5; do
    copy_journal && [[ ${journal[0]} != "$before" ]] && break
    sleep 1
done
check_header "after the death box"
echo "windows_e2e: the death box came, and a new game after it"

# A second start while one runs simply opens a second game.
start_game
two() {
    probe window "$title" 0 "Z:$work/all.txt" &&
        read -ra windows_pids <<<"$(awk '$1 == "pids" {$1 = ""; print}' "$work/all.txt")" &&
        ((${#windows_pids[@]} == 2))
}
for _ in $(seq 60); do two && break; sleep 0.5; done
two || fail "a second start opened no second window"
echo "windows_e2e: a second start opened a second game"

# The close box's command, to one window and then the other: each program
# ends by itself, with status 0.
declare -A ended
for _ in "${game_pids[@]}"; do
    probe close "$title" || fail "no window to close"
    gone_pid=
    for _ in $(seq 100); do
        for pid in "${game_pids[@]}"; do
            if [[ -z ${ended[$pid]:-} ]] && ! kill -0 "$pid" 2>/dev/null; then gone_pid=$pid; break 2; fi
        done
        sleep 0.1
    done
    [[ -n $gone_pid ]] || fail "varnokt still runs after the close box"
    ended[$gone_pid]=1
    status=0
    wait "$gone_pid" || status=$?
    [[ $status == 0 ]] || fail "varnokt ended with status $status after the close box"
done
game_pids=() windows_pids=()
echo "windows_e2e: both ended with status 0"

# A start that fails, on a platform Qt does not have: with no console to
# print to, the program tells why in a box, in Russian, with what the player
# can do, and ends with status 1 once the player has read it. It is the only
# box: Qt's own (titled with the program's name, in English, advising to
# reinstall) never shows, the platform being checked before Qt starts.
"$wine" cmd /c "set DISPLAY=&& set QT_QPA_PLATFORM=nosuch&& ${win_exe//\//\\}" \
    >"$work/failed.out" 2>"$work/failed.err" &
failed_pid=$!
game_pids=("$failed_pid")
probe texts Varnokt 60 "Z:$work/box.txt" || fail "no box titled «Varnokt» after a failed start"
probe window varnokt 0 "Z:$work/qt_box.txt" && fail "Qt's own box showed too: $(cat "$work/qt_box.txt")"
for want in 'Игра не запустилась' 'QT_QPA_PLATFORM=nosuch' 'Удалите эту переменную или задайте ей значение windows' \
    'Изменение переменных среды' 'запустите игру снова'; do
    grep -qF "$want" "$work/box.txt" || fail "the box does not say «$want»: $(cat "$work/box.txt")"
done
grep -q 'Could not\|cannot\|plugin' "$work/box.txt" && fail "the box speaks English: $(cat "$work/box.txt")"
kill -0 "$failed_pid" 2>/dev/null || fail "the program ended before the box was dismissed"
probe close Varnokt || fail "could not close the game's box"
for _ in $(seq 100); do kill -0 "$failed_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$failed_pid" 2>/dev/null && fail "the program still runs after its box was dismissed"
status=0
wait "$failed_pid" || status=$?
game_pids=()
[[ $status == 1 ]] || fail "a failed start ended with status $status, not 1"
why='cannot open the game window: Could not find the Qt platform plugin "nosuch"; set QT_QPA_PLATFORM to windows, or unset it'
grep -qF "varnokt: $why" "$work/failed.err" || fail "standard error: $(cat "$work/failed.err")"
echo "windows_e2e: a failed start showed one box, the game's, in Russian: «$(tr '\n' ' ' <"$work/box.txt")», the English line on standard error, status 1; passed"
