#!/usr/bin/env bash
# Installs what is missing, builds (or reuses) a static single-threaded Qt for
# WebAssembly from Debian's qt6-base source, builds the game for the browser
# with Debian's emscripten, runs its tests (the rules and the journal under
# node, the page in headless Chromium) and writes the package:
#   build-web/varnokt-<version>-web.zip   (a folder with index.html at its root)
# then prints the browser's figures. With --serve it serves the page on
# 127.0.0.1 afterwards and prints the address (Ctrl+C ends it); with
# --screenshot FILE.png it also takes a picture of the page after a press.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
serve= screenshot=
case ${1:-} in
--serve) serve=1 ;;
--screenshot) screenshot=$(realpath -m "$2") ;;
esac

# Debian's python3 drives Chromium through python3-websocket; node runs the
# tests' modules, Debian's nodejs 18 as well as a later one.
scripts/deps.sh emscripten chromium nodejs python3 python3-websocket zip unzip imagemagick \
  dpkg-dev xz-utils
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
# emcc's own node scripts need Debian's acorn, which a node from elsewhere
# does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

qt=$(scripts/web_qt.sh | tail -n 1)
export EMSDK=$qt/emsdk
build=$root/build-web
cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DCMAKE_BUILD_TYPE=MinSizeRel -DVARNOKT_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600

zip=$(ls "$build"/varnokt-*-web.zip)
if [[ -n $screenshot ]]; then
  VARNOKT_MONKEY_ACTIONS=0 /usr/bin/python3 packaging/web/e2e_chromium.py "$zip" \
    --work "$build/screenshot" --screenshot "$screenshot" >/dev/null
fi

# Figures: the package, what a browser downloads, and the times, in headless
# Chromium on this machine.
wasm=$build/packaging/web/stage/$(basename "$zip" .zip)/varnokt.wasm
printf '| %-44s | %-30s |\n' figure measured
printf '| %-44s | %-30s |\n' "web zip ($(basename "$zip"))" "$(stat -c %s "$zip") bytes"
printf '| %-44s | %-30s |\n' "varnokt.wasm, raw / gzip -9" \
  "$(stat -c %s "$wasm") / $(gzip -9c "$wasm" | wc -c) bytes"
/usr/bin/python3 packaging/web/e2e_chromium.py "$zip" --work "$build/figures" --figures |
  grep '^|'
echo "Web package: $zip"

if [[ -n $serve ]]; then
  folder=$build/serve
  rm -rf "$folder"
  unzip -q -d "$folder" "$zip"
  exec /usr/bin/python3 packaging/web/serve.py "$folder/$(basename "$zip" .zip)"
fi
