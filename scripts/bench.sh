#!/usr/bin/env bash
# Installs what is missing, builds the benchmarks and prints their figures.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc)" --target core_bench journal_bench startup_bench varnokt

build/bench/core_bench
QT_QPA_PLATFORM=offscreen build/bench/journal_bench
QT_QPA_PLATFORM=offscreen build/bench/startup_bench
bench/idle.sh build/app/varnokt
