#!/usr/bin/env bash
# Idle cost: CPU time the real game uses over 10 s without input, with the
# focus on a button, under an Xvfb of its own. Prints one line.
set -euo pipefail
game=${1:?usage: idle.sh path/to/varnokt}
seconds=${IDLE_SECONDS:-10}
# The window's title pattern, as the build writes it (game/testing/facts.cpp).
source "${VARNOKT_FACTS:-$(dirname "$game")/../facts.sh}"

display=
for n in $(seq 90 140); do
  [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { display=:$n; break; }
done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game_pid=
cleanup() { [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null; kill "$xvfb" 2>/dev/null; wait 2>/dev/null || true; }
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

"$game" >/dev/null 2>&1 &
game_pid=$!
win=$(timeout 10 xdotool search --sync --name "$title_re")
xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool key --window "$win" Tab   # the focus goes to the first button
sleep 1

cpu() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
ticks=$(getconf CLK_TCK)
before=$(cpu)
sleep "$seconds"
after=$(cpu)
awk -v b="$before" -v a="$after" -v t="$ticks" -v s="$seconds" 'BEGIN {
  used = (a - b) / t
  printf "| %-50s | %-26s | %-16s | %-4s |\n", "idle: CPU over " s " s, focus on a button",
         sprintf("%.2f s", used), "0.00 s", used < 0.005 ? "yes" : "NO" }'
