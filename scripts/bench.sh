#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks and prints their figures.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target core_bench journal_bench startup_bench varnokt >/dev/null

printf '| %-50s | %-26s | %-16s | %-4s |\n' figure measured goal met
printf '|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..52})" "$(printf -- '-%.0s' {1..28})" \
  "$(printf -- '-%.0s' {1..18})" "$(printf -- '-%.0s' {1..6})"
build/bench/core_bench
QT_QPA_PLATFORM=offscreen build/bench/journal_bench 2>/dev/null
QT_QPA_PLATFORM=offscreen build/bench/startup_bench 2>/dev/null
bench/idle.sh build/app/varnokt
