#!/usr/bin/env bash
# Builds a static Qt for 64-bit Windows from Debian's own qt6-base source, the
# same version as the Linux Qt whose host tools (moc, rcc, uic) it uses, or
# reuses it from the cache. Prints the Qt prefix as its last line.
#
# The cache lives outside the clone, keyed by the Qt version, the configure
# options, the toolchain file and the compiler, so a changed option builds anew:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/varnokt/qt-<version>-<hash>/
# VARNOKT_QT_JOBS sets the parallel jobs of the build (default: up to 8).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/qt_static.sh"
toolchain=$root/cmake/mingw-w64-x86_64.cmake

# Kept on although unused, because 6.4
# does not build without them: OpenGL (the windows plugin's compile needs it)
# and Direct2D (its DirectWrite font database is referenced by the plugin).
# Off: tablet events, since Debian's source lacks wintab.h. freetype stays on
# for the offscreen platform the widget tests run on.
options=(
  -DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=Release -DFEATURE_optimize_size=ON
  "${qt_lean_modules[@]}" -DFEATURE_tabletevent=OFF "${qt_lean_features[@]}"
)
compiler=$(x86_64-w64-mingw32-g++-posix --version | sed -n 1p)
qt_begin qt "$compiler" "$toolchain" "for Windows" "${options[@]}"
# The prefix keeps its own toolchain file: Qt's generated toolchain loads it
# from there, so the cache works from any clone.
cp "$toolchain" "$prefix/mingw-w64-x86_64.cmake"

qt_build "$src" "$build" "$prefix" "$dir/build.log" "$jobs" "for Windows" \
  -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
  -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
  "${options[@]}"
echo "$prefix"
