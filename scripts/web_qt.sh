#!/usr/bin/env bash
# Builds a static, single-threaded Qt Core (and Test) for WebAssembly from
# Debian's own qt6-base source with Debian's emscripten, the same version as the Linux Qt
# whose host tools (moc, rcc, uic) it uses, or reuses it from the cache. Prints
# the Qt prefix as its last line; the prefix also holds `emsdk/`, the folder
# Qt's CMake wants in EMSDK (Debian's emscripten ships none).
#
# The cache lives outside the clone, keyed by the Qt version, the configure
# options and the toolchain (emcc's version and its CMake toolchain file):
#   ${XDG_CACHE_HOME:-$HOME/.cache}/varnokt/qt-wasm-<version>-<hash>/
# VARNOKT_QT_JOBS sets the parallel jobs of the build (default: up to 8).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/qt_static.sh"
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
# emcc runs node scripts that need Debian's acorn, which a node from
# elsewhere does not look for.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# One thread: no SharedArrayBuffer, so any static host serves the page.
# Core and Test only: the page's own elements are the window, so neither Gui
# nor Widgets is built.
options=(
  -DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=Release -DFEATURE_optimize_size=ON
  -DFEATURE_thread=OFF "${qt_lean_modules[@]}" -DFEATURE_gui=OFF -DFEATURE_widgets=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
)
# sed reads to the end: head would leave emcc writing into a closed pipe.
emcc_version=$(emcc --version | sed -n 1p)
qt_begin qt-wasm "$emcc_version" "$toolchain" "Core for WebAssembly" "${options[@]}"
# Qt's CMake finds emscripten through $EMSDK/.emscripten, whose
# EMSCRIPTEN_ROOT names a folder under EMSDK holding emcc and Emscripten's
# CMake files.
emsdk=$prefix/emsdk
mkdir -p "$emsdk/emscripten"
echo "EMSCRIPTEN_ROOT = 'emscripten'" >"$emsdk/.emscripten"
for f in /usr/share/emscripten/*; do ln -s "$f" "$emsdk/emscripten/"; done
ln -s /usr/bin/emcc "$emsdk/emscripten/emcc"
export EMSDK=$emsdk

qt_build "$src" "$build" "$prefix" "$dir/build.log" "$jobs" "Core for WebAssembly" \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten \
  "${options[@]}"
echo "$prefix"
