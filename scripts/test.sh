#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once in a
# normal build (the `default` preset, build/), once under AddressSanitizer and
# UndefinedBehaviorSanitizer (`asan`, build-asan/), where any report fails.
# VARNOKT_JOBS sets the parallel jobs (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
jobs=${VARNOKT_JOBS:-$(nproc)}

for preset in default asan; do
  cmake --preset "$preset"
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
