#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks and prints their figures.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "${VARNOKT_JOBS:-$(nproc)}" \
  --target core_bench journal_bench startup_bench varnokt varnokt_facts_file >/dev/null

printf '| %-50s | %-26s | %-16s | %-4s |\n' figure measured goal met
printf '|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..52})" "$(printf -- '-%.0s' {1..28})" \
  "$(printf -- '-%.0s' {1..18})" "$(printf -- '-%.0s' {1..6})"
build/bench/core_bench
QT_QPA_PLATFORM=offscreen build/bench/journal_bench 2>/dev/null
QT_QPA_PLATFORM=offscreen build/bench/startup_bench 2>/dev/null
VARNOKT_FACTS=build/facts.sh bench/idle.sh build/app/varnokt

# Start-up counted in instructions: the same on a busy machine as on a quiet one.
if command -v valgrind >/dev/null 2>&1; then
  count() {
    QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file=/dev/null \
      build/bench/startup_bench "$1" 2>&1 >/dev/null | awk '/Collected/ {print $4}'
  }
  game=$(count game) bare=$(count bare)
  awk -v g="$game" -v b="$bare" 'BEGIN {
    r = g / b
    printf "| %-50s | %-26s | %-16s | %-4s |\n", "startup: instructions game / bare (callgrind)",
           sprintf("%.3f (%.1fM vs %.1fM)", r, g / 1e6, b / 1e6), "<= 1.10", r <= 1.10 ? "yes" : "NO" }'
fi
