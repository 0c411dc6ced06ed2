#!/usr/bin/env bash
# The installer and the uninstaller while the game runs, under Wine, on the
# X display and Wine prefix the caller set up: silent, each ends with status
# 2 and changes nothing (the program, the uninstaller, the shortcut, the
# entry); by their pages, each first shows a box saying, in Russian, that
# the game runs, and once the game is closed its Retry goes on: the install
# to its end, putting the new program in the old one's place, and its last
# page's option starting the game; the uninstall, with that game running
# again, to nothing left. The pages are driven by their buttons' commands.
# Usage: installer_running.sh WINE ZIP NAME WIN_PROBE SETUP.exe
set -euo pipefail
wine=$1 zip=$2 name=$3 probe=$4 setup=$5
test_name=windows_installer_running
source "$(dirname "$0")/wine_lib.sh"

exe=$work/$name/varnokt.exe
dir="$WINEPREFIX/drive_c/Program Files/Varnokt"
link="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Varnokt.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Varnokt'
setup_title='Установка Varnokt' uninstall_title='Удаление Varnokt'
running_text='Игра Varnokt запущена.'
[[ ! -e $dir ]] || fail "$dir is there before the test"
# The installers started, by their shells' ids; and, whatever happened,
# nothing of the game left in the prefix for the tests after this one.
helper_pids=()
cleanup() {
    end_games
    local pid
    for pid in "${helper_pids[@]}"; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$dir" "$link"
    "$wine" reg delete "$key" /f >/dev/null 2>&1 || true
    rm -rf "$work"
}

# What an install leaves: each file with its checksum, the Start menu entry,
# the uninstall entry.
snapshot() {
    (cd "$dir" 2>/dev/null && sha256sum ./*) || true
    [[ -e $link ]] && echo "start menu entry"
    "$wine" reg query "$key" 2>/dev/null | tr -d '\r' || true
}
unchanged() {
    snapshot >"$work/now.txt"
    diff "$work/before.txt" "$work/now.txt" >/dev/null || fail "$1 changed the install: $(diff "$work/before.txt" "$work/now.txt" | tr '\n' ' ')"
}
# The installed game, started as from its Start menu entry; its window's
# Windows process id goes to windows_pids.
start_installed() {
    "$wine" "$dir/varnokt.exe" >>"$work/game.out" 2>>"$work/game.err" &
    game_pids+=($!)
    probe window "$title" 60 "Z:$work/window.txt" || fail "$1: no window titled «$title»"
    windows_pids+=("$(field pid)")
}
# Closes the game by its close box and waits for it to end.
close_game() {
    probe close "$title" || fail "no game window to close"
    for _ in $(seq 100); do
        probe window "$title" 0 "Z:$work/window.txt" || break
        sleep 0.1
    done
    probe window "$title" 0 "Z:$work/window.txt" && fail "the game still runs after its close box"
    end_games
}
# The texts of the window TITLE (waiting up to SECONDS) in texts.txt.
texts_of() { probe texts "$1" "$2" "Z:$work/texts.txt" && sed -i 's/\r$//' "$work/texts.txt"; }
says() { grep -qF "$1" "$work/texts.txt"; }
# The wizard titled TITLE, whose pages but the first end their title with a
# space (Modern UI's): its texts, and its button ID pressed.
wizard_texts() { texts_of "$1" 0 || texts_of "$1 " 0; }
wizard_press() { probe press "$1" "$2" || probe press "$1 " "$2"; }
quiet_uninstall() { "$wine" reg query "$key" /v "$1" | tr -d '\r' | awk -v k="$1" '$1 == k { sub(/^ *[^ ]+ +REG_SZ +/, ""); print }'; }

# An "older" game installed and running: the build's program with a few
# bytes after its end, which Windows' loader ignores.
"$wine" "$setup" /S /AllUsers || fail "the first silent install failed"
printf 'older' >>"$dir/varnokt.exe"
cmp -s "$dir/varnokt.exe" "$exe" && fail "could not mark the installed program"
start_installed "the installed game"
snapshot >"$work/before.txt"
grep -q DisplayVersion "$work/before.txt" || fail "no uninstall entry after the first install: $(cat "$work/before.txt")"

# Silent, over the running game and under it.
status=0
"$wine" "$setup" /S /AllUsers || status=$?
[[ $status == 2 ]] || fail "a silent install over the running game ended with status $status, not 2"
unchanged "a silent install over the running game"
quiet=$(quiet_uninstall QuietUninstallString)
status=0
probe run "$quiet" || status=$?
[[ $status == 2 ]] || fail "a silent uninstall of the running game ($quiet) ended with status $status, not 2"
sleep 2  # what it might have left to the command interpreter
unchanged "a silent uninstall of the running game"
echo "windows_installer_running: silent, the install and the uninstall ended with status 2 and changed nothing"

# By the pages: the box, before any page.
"$wine" "$setup" >"$work/setup.out" 2>&1 &
setup_pid=$!
helper_pids+=("$setup_pid")
texts_of "$setup_title" 60 || fail "no window titled «$setup_title»"
says "$running_text" || fail "the installer's first window is not the box: $(tr '\n' ' ' <"$work/texts.txt")"
box_text=$(grep -F "$running_text" -A3 "$work/texts.txt" | tr '\n' ' ')
unchanged "the installer's box"
# Retry with the game still running asks again.
probe press "$setup_title" 4 || fail "no Retry in the installer's box"
sleep 1
texts_of "$setup_title" 10 && says "$running_text" || fail "Retry with the game running did not ask again"
close_game
probe press "$setup_title" 4 || fail "no Retry in the installer's box"
# Next through the pages (a greyed Next is not pressed) to the last one.
finished=
for _ in $(seq 120); do
    if wizard_texts "$setup_title" && says 'Запустить Varnokt'; then finished=1; break; fi
    wizard_press "$setup_title" 1 || true
    sleep 0.5
done
[[ -n $finished ]] || fail "the installer's pages did not reach the last one: $(tr '\n' ' ' <"$work/texts.txt")"
cmp -s "$dir/varnokt.exe" "$exe" || fail "after Retry the install did not put the new program in the old one's place"
[[ -f $link ]] || fail "no Start menu entry after the install by its pages"
probe window "$title" 0 "Z:$work/window.txt" && fail "the game started before the last page's button"
# Its option is on: Finish starts the game.
wizard_press "$setup_title" 1 || fail "no Finish button"
probe window "$title" 60 "Z:$work/window.txt" || fail "the last page's option started no game"
windows_pids+=("$(field pid)")
status=0
wait "$setup_pid" || status=$?
helper_pids=()
[[ $status == 0 ]] || fail "the installer by its pages ended with status $status"
echo "windows_installer_running: by its pages, the box «$box_text»; after the game was closed Retry installed the new program, and the last page started the game"

# The uninstall by its pages, with the game the installer started running.
snapshot >"$work/before.txt"
uninstall=$(quiet_uninstall UninstallString)
probe run "$uninstall" &
uninstall_pid=$!
helper_pids+=("$uninstall_pid")
texts_of "$uninstall_title" 60 || fail "no window titled «$uninstall_title»"
says "$running_text" || fail "the uninstaller's first window is not the box: $(tr '\n' ' ' <"$work/texts.txt")"
unchanged "the uninstaller's box"
close_game
probe press "$uninstall_title" 4 || fail "no Retry in the uninstaller's box"
# Its confirmation page's Uninstall, then Close once it is done.
for _ in $(seq 120); do
    kill -0 "$uninstall_pid" 2>/dev/null || break
    wizard_press "$uninstall_title" 1 || true
    sleep 0.5
done
kill -0 "$uninstall_pid" 2>/dev/null && fail "the uninstaller's pages did not end: $(wizard_texts "$uninstall_title"; tr '\n' ' ' <"$work/texts.txt")"
status=0
wait "$uninstall_pid" || status=$?
helper_pids=()
[[ $status == 0 ]] || fail "the uninstaller by its pages ended with status $status"
for _ in $(seq 50); do [[ -e $dir ]] || break; sleep 0.2; done
[[ ! -e $dir ]] || fail "$dir is left after the uninstall: $(ls "$dir")"
[[ ! -e $link ]] || fail "the Start menu entry is left"
"$wine" reg query "$key" >/dev/null 2>&1 && fail "still listed under the installed programs"
echo "windows_installer_running: by its pages, the uninstaller asked too, and after the game was closed Retry removed all of it; passed"
