#!/usr/bin/env bash
# The real varnokt on the real accessibility bus, under an X server, a session
# bus and an AT-SPI bus of its own, with accessibility switched on the way a
# desktop does it. Without --orca, an AT-SPI client checks the game
# (atspi_check.py). With --orca, Orca runs with speech and braille off and
# its debug log is the record of what it would have said: the first game's
# header must come at start-up, and a press of the focused Google button must
# be followed by the new journal line; at the end the forum, read until it
# bans the player under the focus, must be followed by the narrator's
# sentence that the focus is gone, in the ban's notification. With --orca-speech, Orca runs with
# speech on, into a speech-dispatcher of the test's own whose one module
# writes down what it is given: a caption that changes under the focus must
# be said after that input's lines (Text after its press, Boost when toggled).
# Only one Orca may run on the machine: Orca's life here is under
# /tmp/varnokt-orca.lock, unless a caller of this test holds it already.
# With --close X_CLOSE the game is closed at the end the way the player
# closes it, and must end by itself with status 0 (under the sanitizers, with
# their leak check). Every process started here is ended by its id.
# Usage: run_a11y.sh VARNOKT PYTHON [--orca | --orca-speech | --close X_CLOSE]
# Exit status 77 (skipped) only when Orca cannot run here at all.
set -euo pipefail

varnokt=$1
python=$2
shift 2
orca=
speech=
x_close=
while (($#)); do
    case $1 in
    --orca) orca=1; shift ;;
    --orca-speech) orca=1 speech=1; shift ;;
    --close) x_close=$2; shift 2 ;;
    *) echo "a11y: unknown option $1" >&2; exit 2 ;;
    esac
done
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e/lib.sh"
reader_tag=a11y
source "$here/../../../scripts/lib/reader_session.sh"

reader_need Xvfb dbus-daemon dbus-send xdotool
"$python" -c 'import pyatspi' 2>/dev/null ||
    { echo "a11y: $python cannot import pyatspi (python3-pyatspi)" >&2; exit 1; }
if [[ -n $orca ]]; then
    reader_need_orca
    if [[ -n $speech ]]; then
        command -v speech-dispatcher >/dev/null ||
            { echo "a11y: SKIPPED: speech-dispatcher is not installed" >&2; exit 77; }
        reader_need_generic
    fi
    reader_orca_turn 900
fi

reader_begin
work=$reader_run

fail() {
    echo "a11y: FAIL: $*" >&2
    [[ -s $work/game.err ]] && sed 's/^/a11y: varnokt: /' "$work/game.err" >&2
    exit 1
}

# The game on the X server here, its accessibility switched on only by the
# bus, as on a desktop.
unset QT_QPA_PLATFORM QT_ACCESSIBILITY QT_LINUX_ACCESSIBILITY_ALWAYS_ON
reader_session "$work" 1280x1024x24 || fail "$why"

if [[ -z $orca ]]; then
    "$varnokt" >"$work/game.out" 2>"$work/game.err" &
    reader_pids+=($!)
    game_pid=$!
    timeout 120 "$python" "$here/atspi_check.py" "$game_pid" || fail "the AT-SPI check failed"
    kill -0 "$game_pid" 2>/dev/null || fail "varnokt died"
    if [[ -n $x_close ]]; then
        wid=$(xdotool search --onlyvisible --name "$title_re" | head -n1)
        "$x_close" "$wid"
        ended_cleanly 300 "$game_pid" || fail "$why"
        echo "a11y: closed, status 0"
    fi
    exit 0
fi

# Orca first, as a player has it, then the game.
quiet=(-d speech)
if [[ -n $speech ]]; then
    reader_speech "$work" "$work/spoken" || fail "$why"
    quiet=()
fi
reader_orca "$work" "${quiet[@]}" -d braille
orca_log=$reader_orca_log
# Orca is on the bus as an application of its own once it has started up.
orca_up() {
    "$python" -c 'import pyatspi, sys
sys.exit(0 if any(a is not None and a.name == "orca" for a in pyatspi.Registry.getDesktop(0)) else 1)'
}
wait_for 300 orca_up || fail "Orca did not come up: $(cat "$work/orca.out")"
sleep 2  # and then registers what it listens to

"$varnokt" >"$work/game.out" 2>"$work/game.err" &
reader_pids+=($!)
game_pid=$!
find_window() { xdotool search --onlyvisible --name "$title_re" | head -n1 | grep .; }
wait_for 100 find_window || fail "no window titled «$title»"
wid=$(find_window)
xdotool windowfocus --sync "$wid"
sleep 2  # Orca takes the window in and reads its title
click() {
    xdotool mousemove "$((X + $1))" "$((Y + $2))" click 1
    presses=$((presses + 1))
    sleep 0.3
}
eval "$(xdotool getwindowgeometry --shell "$wid")"
# Clicks the controls named, in order (a walk of the facts).
walk() {
    local name at
    for name in "$@"; do
        read -ra at <<<"$(centre_of "$name")"
        click "${at[@]}"
    done
}
if [[ -n $speech ]]; then
    # The walk to Boost: Google reveals Text; a press of Text changes its
    # caption under the focus. Then food and money, and Google until the
    # visit that reveals Boost, which is toggled on and off again.
    read -ra boost <<<"$(centre_of btn_boost)"
    read -ra steps <<<"$boost_walk"
    presses=0
    walk "${steps[0]}"
    sleep 1
    walk "${steps[1]}"
    sleep 2
    walk "${steps[@]:2}"
    sleep 1
    click "${boost[@]}"
    sleep 2
    click "${boost[@]}"
    sleep 2
else
    xdotool key --window "$wid" Tab
    sleep 1
    xdotool key --window "$wid" space
    presses=1
    sleep 2
    # Google by Space until the lethal press; the box; Enter.
    for _ in $(seq $((google_to_death - 1))); do
        xdotool key --window "$wid" space
        presses=$((presses + 1))
        sleep 0.4
    done
    find_box() { xdotool search --onlyvisible --name "$death_title_re" | head -n1 | grep .; }
    wait_for 100 find_box || fail "no death box after $google_to_death Google presses"
    sleep 1.5  # Orca presents the box
    xdotool key Return  # into the box, which has the focus
    sleep 1.5
    # The new game's first press, Google, and on to the virus's day with pay
    # for food: Text and Sell Text, with noodles while they fit.
    walk $virus_walk
    sleep 2
    # Google shows the forum; the forum, with Google between (no mood lost
    # to a repeat), until its tenth visit bans the player under the focus.
    walk btn_google
    for _ in $(seq 9); do walk btn_forum btn_google; done
    walk btn_forum
    sleep 2
fi

# Orca ends on a signal only once an event brings it back to its own code,
# and writes its log out when it ends: a click on Google is such an event.
kill -TERM "$orca_pid"
eval "$(xdotool getwindowgeometry --shell "$wid")"
read -r gx gy <<<"$(centre_of btn_google)"
for _ in $(seq 60); do
    kill -0 "$orca_pid" 2>/dev/null || break
    xdotool mousemove "$((X + gx))" "$((Y + gy))" click 1
    sleep 0.5
done
kill -0 "$orca_pid" 2>/dev/null && fail "Orca did not end after SIGTERM"
wait "$orca_pid" 2>/dev/null || true
grep -q 'ORCA: Shutdown complete' "$orca_log" || fail "Orca's log did not end with its shutdown"

# What Orca said, one utterance a line, the lines of a multi-line one joined
# by " | ".
awk -v q="'" '
    {
        if (!open) {
            at = index($0, "SPEECH OUTPUT: " q)
            if (!at) next
            text = substr($0, at + 16)
            open = 1
        } else {
            sub(/^ +/, "")
            text = text " | " $0
        }
        if (match(text, q " ?[{]" q "established")) {
            print substr(text, 1, RSTART - 1)
            open = 0
        }
    }
' "$orca_log" >"$work/said"
sed 's/^/a11y: orca: /' "$work/said"

if [[ -n $speech ]]; then
    sed 's/^/a11y: spoken: /' "$work/spoken"
    # The line of $work/spoken that is exactly $1 after line $2, by number.
    spoken_after() {
        local n
        n=$(tail -n +"$(($2 + 1))" "$work/spoken" | grep -nxF -m1 "$1" | cut -d: -f1)
        [[ -n $n ]] && echo $(($2 + n))
    }
    pressed=$(grep -n -m1 '^notification День:2 ' "$work/spoken" | cut -d: -f1) ||
        fail "the speech server was given no line of the Text press"
    spoken_after 'Text: 1' "$pressed" >/dev/null || fail "Text's new caption was not said after the press's line"
    echo "a11y: Orca said the Text press's line, then the button's new caption «Text: 1»"
    on=$(spoken_after 'Boost: Y' 0) || fail "the Boost toggle's new caption «Boost: Y» was not said"
    spoken_after 'Boost: N' "$on" >/dev/null || fail "Boost toggled off again: «Boost: N» was not said"
    echo "a11y: Orca said «Boost: Y» and «Boost: N» as Boost was toggled under the focus"
    echo "a11y: passed"
    exit 0
fi
# The first game's header, the reader having run before the game started:
# the status line without its time first, the subject line last, before
# anything was pressed.
header=$(grep -m1 "^notification " "$work/said" || true)
want="^notification $header_line_re \\| .* \\| Тема: ${title//./\\.}\\.\$"
[[ $header =~ $want ]] || fail "Orca did not present the first game's header first: ${header:-nothing}"
header_at=$(grep -m1 -n "SPEECH OUTPUT: 'notification " "$orca_log" | cut -d: -f1)
echo "a11y: Orca presented the first game's header at start-up"
spoken=$(grep "^notification " "$work/said" | sed -n 2p)
[[ -n $spoken ]] || fail "Orca presented no notification after the press"
want="^notification $google_first_line_re\\.\$"
[[ $spoken =~ $want ]] || fail "Orca said: $spoken"
grep "^notification " "$work/said" | grep -Eq "$stamp_re" && fail "Orca read a timestamp out"
# Google had the focus before the press, and nothing else took it between.
focus_at=$(grep -m1 -n "SPEECH OUTPUT: 'Google push button" "$orca_log" | cut -d: -f1)
told_at=$(grep -n "SPEECH OUTPUT: 'notification " "$orca_log" | sed -n 2p | cut -d: -f1)
if [[ -z $focus_at ]] || ((focus_at < header_at || focus_at > told_at)); then
    fail "Orca did not say Google had the focus before the press"
fi
between=$(sed -n "$((focus_at + 1)),$((told_at - 1))p" "$orca_log" | grep "SPEECH OUTPUT: " | grep -v "SPEECH OUTPUT: 'space" || true)
[[ -z $between ]] || fail "Orca said more between the focus and the press: $between"
echo "a11y: Orca presented the new journal line after the press of the focused Google button"

# The number of the first utterance after number $2 that matches $1.
said_after() {
    local n
    n=$(tail -n +"$(($2 + 1))" "$work/said" | grep -nE -m1 "$1" | cut -d: -f1)
    [[ -n $n ]] && echo $(($2 + n))
}
lethal=$(said_after "^notification $google_lethal_line_re" 0) ||
    fail "Orca did not present the lethal press"
box=$(said_after "^alert $death_title" "$lethal") || fail "Orca presented no death box after the lethal press"
death=$(said_after "^notification $header_line_re \\| [^|]* \\| [^|]* \\| Тема: [^|]* \\| ============= \\| $death_line_re\\.?\$" "$box") ||
    fail "Orca did not present the death's lines and the new header after the box"
first=$(said_after "^notification $google_again_line_re" "$death") ||
    fail "Orca did not present the new game's first press after the death"
echo "a11y: Orca presented the lethal press, the box, the death's lines with the new header, the new game's first press"
said_after "^notification $virus_line_re \\| $virus_press_status_re [^|]*\$" "$first" >/dev/null ||
    fail "Orca did not present the press of the virus's day together with the virus"
echo "a11y: Orca presented the press that reached the virus's day with the virus line"
focus_lost=$("$python" -c 'import json, sys; print(json.load(open(sys.argv[1], encoding="utf-8"))["focus_lost"])' \
    "$here/../../narration/words.json")
grep -E "^notification [^|]* забанили на форуме \| " "$work/said" | grep -qF "| ${focus_lost%.}" ||
    fail "Orca did not present the forum's ban with «$focus_lost» after it"
echo "a11y: Orca presented the forum's ban under the focus with «$focus_lost»"
# One notification for the header, one per press and one for the death, each once.
told=$(grep -c "^notification " "$work/said" || true)
((told == presses + 2)) || fail "Orca presented $told notifications for the header, $presses presses and a death"
again=$(grep "^notification " "$work/said" | sort | uniq -d)
[[ -z $again ]] || fail "Orca presented again: $again"
echo "a11y: passed"
