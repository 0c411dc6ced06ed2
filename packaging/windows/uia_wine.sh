#!/usr/bin/env bash
# What a Windows screen reader gets from the game through UI Automation, under
# Wine: Wine's own uiautomationcore has no listening client and no
# notification events, so a stand-in that records each notification's text
# takes its place in the prefix's system32 for this test only (every program
# of the prefix loads it from there) and Wine's goes back afterwards. The game
# from the zip is woken the way a screen reader wakes it (WM_GETOBJECT) and
# played through X; each announcement must come as one notification with the
# right text: the first game's header once woken, a press, the lethal press
# before its box, the death's lines and the new header after it, the press
# that reaches the virus's day with the virus (the walk and its lines from
# the facts, which play them by the rules first); and after each press of
# Text, which has the focus then, its new caption, raised from the button
# itself; last the forum, read until it bans the player under the focus,
# whose notification ends with the narrator's sentence that the focus is gone.
# Usage: uia_wine.sh WINE ZIP NAME WIN_PROBE STANDIN_DLL
set -euo pipefail
wine=$1 zip=$2 name=$3 probe=$4 standin=$5
test_name=windows_uia
source "$(dirname "$0")/wine_lib.sh"

system32=$WINEPREFIX/drive_c/windows/system32
core=$system32/uiautomationcore.dll
# Wine's own, kept in the prefix (not in a temporary folder) so that a run
# that was killed before putting it back has it put back by the next.
kept=$WINEPREFIX/uiautomationcore.dll.wine
[[ -f $kept ]] && mv -f "$kept" "$core"
[[ -f $core ]] || { echo "windows_uia: $core is missing: the prefix is not set up" >&2; exit 1; }

cleanup() {
    # Wine's own goes back first, whatever else fails here.
    if [[ -f $kept ]]; then mv -f "$kept" "$core" || true; fi
    end_games
    rm -rf "$work"
}
cp "$core" "$kept"
cp "$standin" "$core"
log=$work/uia.log
: >"$log"
win_exe="Z:$work/$name/varnokt.exe"
win_log="Z:$log"
"$wine" cmd /c "set VARNOKT_UIA_LOG=${win_log//\//\\}&& ${win_exe//\//\\}" >"$work/game.out" 2>"$work/game.err" &
game_pid=$!
game_pids=("$game_pid")
probe window "$title" 60 "Z:$work/window.txt" || fail "no window titled «$title»"
windows_pids=("$(field pid)")
read -r ox oy <<<"$(field origin)"

# Nothing goes to UI Automation before a client has asked the window.
sleep 1
[[ ! -s $log ]] || fail "notifications before any client asked: $(cat "$log")"
probe wake "$title" || fail "the window did not answer WM_GETOBJECT"

told=0
# Waits for notification number $1 and prints its text, lines split again.
notification() {
    local n
    for _ in $(seq 50); do
        n=$(grep -c '^notification ' "$log" || true)
        ((n >= $1)) && break
        sleep 0.1
    done
    ((n >= $1)) || return 1
    grep '^notification ' "$log" | sed -n "$1p" | sed 's/^notification //; s/\\n/\n/g; s/\\\\/\\/g'
}
click() {
    xdotool mousemove "$((ox + $1))" "$((oy + $2))" click 1
    sleep 0.3
}
# Clicks and expects one more notification, whose text goes to $text.
press() {
    click "$@"
    told=$((told + 1))
    text=$(notification "$told") || fail "no notification after press $told: $(cat "$log")"
}
captions=0
# Presses Text and expects, after the press's own notification, the
# button's new caption as a notification of the button.
press_text() {
    press "${text_button[@]}"
    captions=$((captions + 1))
    local at='' line_at caption
    for _ in $(seq 50); do
        at=$(grep -n '^button-notification ' "$log" | sed -n "${captions}p" | cut -d: -f1)
        [[ -n $at ]] && break
        sleep 0.1
    done
    [[ -n $at ]] || fail "Text's new caption was not told after press $told: $(cat "$log")"
    line_at=$(grep -n '^notification ' "$log" | sed -n "${told}p" | cut -d: -f1)
    ((at > line_at)) || fail "Text's caption came before the press's line: $(cat "$log")"
    caption=$(sed -n "${at}p" "$log")
    [[ $caption =~ ^button-notification\ Text:\ [0-9]+$ ]] || fail "Text's caption was told as: $caption"
}
box_open() { probe window "$death_title" 0 "Z:$work/box.txt"; }
read -ra google <<<"$(centre_of btn_google)"
read -ra text_button <<<"$(centre_of btn_text)"

# The wake alone, with nothing pressed, tells the first game's header that
# nobody heard before.
told=1
text=$(notification 1) || fail "the header was not told after the wake"
mapfile -t lines <<<"$text"
[[ ${lines[0]} == "$header_line" &&
    ${lines[3]} == "Тема: $title" && ${#lines[@]} == 4 ]] || fail "after the wake: $text"
echo "windows_uia: after the wake, the first game's header as one notification"

press "${google[@]}"
[[ $text == "$google_first_line" ]] ||
    fail "the first press was told as: $text"
echo "windows_uia: the first press came as one notification: $text"

# Google until a gauge runs out: the lethal press's line is told before its
# box opens.
for press in $(seq 2 "$google_to_death"); do
    press "${google[@]}"
    [[ $text == "День:$press "* ]] || fail "press $press was told as: $text"
done
[[ $text == "$google_lethal_line"* ]] || fail "the lethal press was told as: $text"
for _ in $(seq 20); do box_open && break; sleep 0.3; done
box_open || fail "no death box after the lethal press"
sleep 0.5
(($(grep -c '^notification ' "$log") == told)) || fail "told more while the box is open: $(cat "$log")"
echo "windows_uia: the lethal press was told before its box"
xdotool key Return
told=$((told + 1))
text=$(notification "$told") || fail "nothing told after the death box"
mapfile -t lines <<<"$text"
[[ ${lines[0]} == "$header_line" &&
    ${lines[3]} == "Тема: $title" && ${lines[4]} == '=============' &&
    ${lines[5]} == "$death_line" && ${#lines[@]} == 6 ]] || fail "after the box: $text"
echo "windows_uia: after the box, one notification with the death's lines and the new header"

# On to the virus's day, with pay for food: Google, then Text and Sell Text,
# with noodles while they fit; the last press lets the virus in.
for step in $virus_walk; do
    if [[ $step == btn_text ]]; then
        press_text
    else
        read -ra at <<<"$(centre_of "$step")"
        press "${at[@]}"
    fi
done
echo "windows_uia: each of the $captions presses of Text was followed by its new caption from the button"
mapfile -t lines <<<"$text"
[[ ${lines[0]} == "$virus_line" && ${lines[1]} == "$virus_press_status "* &&
    ${#lines[@]} == 2 ]] || fail "the press of the virus's day was told as: $text"
echo "windows_uia: the press that reached the virus's day came with the virus line: $text"

# Google shows the forum; the forum, with Google between (no mood lost to a
# repeat), until its tenth visit bans the player under the focus.
focus_lost=$(sed -n 's/^ *"focus_lost": "\(.*\)"$/\1/p' "$(dirname "$0")/../../shell/narration/words.json")
read -ra google <<<"$(centre_of btn_google)"
read -ra forum <<<"$(centre_of btn_forum)"
press "${google[@]}"
for _ in $(seq 9); do
    press "${forum[@]}"
    press "${google[@]}"
done
press "${forum[@]}"
mapfile -t lines <<<"$text"
[[ -n $focus_lost && ${lines[0]} == *" забанили на форуме" && ${lines[1]} == "$focus_lost" &&
    ${#lines[@]} == 2 ]] || fail "the forum's ban under the focus was told as: $text"
echo "windows_uia: the forum's ban under the focus came with «$focus_lost»"

sleep 0.5
(($(grep -c '^notification ' "$log") == told)) || fail "$(grep -c '^notification ' "$log") notifications for $told announcements"
(($(grep -c '^button-notification ' "$log") == captions)) || fail "captions told other than after a press of Text: $(cat "$log")"
grep -Ev '^(button-)?notification ' "$log" && fail "told other than by notification"
probe close "$title" || fail "no window to close"
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "varnokt still runs after the close box"
status=0
wait "$game_pid" || status=$?
game_pids=() windows_pids=()
((status == 0)) || fail "varnokt ended with status $status"
echo "windows_uia: $told announcements, $told notifications, $captions captions; passed"
