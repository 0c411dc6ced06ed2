#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it (the `default`
# preset, build/, as the test command builds it).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh --play
cmake --preset default >/dev/null
cmake --build --preset default -j "${VARNOKT_JOBS:-$(nproc)}" --target varnokt
exec build/app/varnokt
