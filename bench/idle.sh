#!/usr/bin/env bash
# Idle cost: CPU time the real game uses over 10 s without input, with the
# focus on a button, under an Xvfb of its own. Prints one line.
# Usage: VARNOKT_FACTS=build/facts.sh idle.sh path/to/varnokt
set -euo pipefail
game=${1:?usage: idle.sh path/to/varnokt}
seconds=${IDLE_SECONDS:-10}
# The window's title pattern, as the build writes it (game/testing/facts.cpp).
export VARNOKT_FACTS=${VARNOKT_FACTS:-$(dirname "$game")/../facts.sh}
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/shell/tests/e2e/table.sh"
source "$root/scripts/lib/xvfb.sh"

work=$(mktemp -d)
game_pid=
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; fi
  xvfb_stop
  rm -rf "$work"
}
trap cleanup EXIT
xvfb_start "$work"

"$game" >/dev/null 2>&1 &
game_pid=$!
win=$(timeout 10 xdotool search --sync --all --pid "$game_pid" --name "$title_re" | head -n 1)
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
