#!/usr/bin/env bash
# Installs what is missing, builds the game for the browser with Debian's
# emscripten and the C++ standard library alone (no toolkit: the page's own
# elements are the window), runs its tests (the rules, the journal and the
# web shell under node, the page in headless Chromium, Orca on a real
# Chromium and Firefox) and writes the package:
#   build-web/varnokt-<version>-web.zip   (a folder with index.html at its root)
# then prints the browser's figures: the parts of the program, and the
# times beside their aims and the page's own floor. With --serve it serves the page on
# 127.0.0.1 afterwards and prints the address (Ctrl+C ends it); with
# --screenshots FOLDER it also takes pictures of the page after a press at
# 1366x768, 390x844, 844x390 and the window's own size (kWindowWidth by
# kWindowHeight, game/controls.h). VARNOKT_JOBS sets the parallel jobs of the
# game's build and tests. The page's test checks it with axe-core,
# installed from npm under build-web/npm.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
serve= screenshot=
case ${1:-} in
--serve) serve=1 ;;
--screenshots) screenshot=$(realpath -m "$2") ;;
esac

# Debian's python3 drives Chromium through python3-websocket; node runs the
# tests' modules, Debian's nodejs 18 as well as a later one. The Orca run
# needs an X server, a window manager, the buses, speech-dispatcher and Orca.
scripts/deps.sh emscripten googletest chromium firefox-esr nodejs npm python3 python3-websocket unzip \
  dpkg-dev xz-utils speech-dispatcher speech-dispatcher-audio-plugins
jobs=${VARNOKT_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}
# emcc's own node scripts need Debian's acorn, which a node from elsewhere
# does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

build=$root/build-web
cmake --preset web >/dev/null
# The accessibility checker the page's test runs in it, at one exact version.
axe=4.14.1
if [[ $(node -p "require('$build/npm/node_modules/axe-core/package.json').version" 2>/dev/null) != "$axe" ]]; then
  npm install --no-save --no-audit --no-fund --loglevel=error --prefix "$build/npm" "axe-core@$axe" >/dev/null
fi
cmake --build --preset web -j "$jobs"
ctest --preset web -j "$jobs"

source "$build/packages.sh"  # the package's exact name, as the build wrote it
zip=$web_zip
export VARNOKT_FACTS=$build/facts.sh
if [[ -n $screenshot ]]; then
  mkdir -p "$screenshot"
  VARNOKT_MONKEY_ACTIONS=0 /usr/bin/python3 packaging/web/e2e_chromium.py "$zip" \
    --work "$build/screenshot" --screenshots "$screenshot" >/dev/null
fi

# Figures: the package, what each part of the program costs, and what a
# browser downloads and the times beside their aims and the page's own floor,
# in headless Chromium on this machine.
wasm=$build/packaging/web/stage/$(basename "$zip" .zip)/varnokt.wasm
printf '| %-44s | %-30s |\n' figure measured
printf '| %-44s | %-30s |\n' "web zip ($(basename "$zip"))" "$(stat -c %s "$zip") bytes"
printf '| %-44s | %-30s |\n' "varnokt.wasm, raw / gzip -9" \
  "$(stat -c %s "$wasm") / $(gzip -9c "$wasm" | wc -c) bytes"
echo
/usr/bin/python3 packaging/web/wasm_sizes.py "$build/packaging/web/varnokt_names.wasm" \
  --archives "$build" "$(em-config CACHE)" --top 10
echo
/usr/bin/python3 packaging/web/figures.py "$zip" --work "$build/figures" | grep '^|'
echo
# The journal at any length: a press's line, a paste, memory per line.
/usr/bin/python3 packaging/web/e2e_chromium.py "$zip" --work "$build/journal-figures" --journal-figures |
  grep '^|'
echo "Web package: $zip"

if [[ -n $serve ]]; then
  folder=$build/serve
  rm -rf "$folder"
  unzip -q -d "$folder" "$zip"
  exec /usr/bin/python3 packaging/web/serve.py "$folder/$(basename "$zip" .zip)"
fi
