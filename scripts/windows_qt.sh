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
cache=${XDG_CACHE_HOME:-$HOME/.cache}/varnokt
toolchain=$root/cmake/mingw-w64-x86_64.cmake

# The host tools and the source must be the same Qt release.
qt_deb=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_version=${qt_deb%%+*}

# Only what the game and its tests use. Kept on although unused, because 6.4
# does not build without them: OpenGL (the windows plugin's compile needs it)
# and Direct2D (its DirectWrite font database is referenced by the plugin).
# Off: tablet events, since Debian's source lacks wintab.h. freetype stays on
# for the offscreen platform the widget tests run on.
options=(
  -DBUILD_SHARED_LIBS=OFF -DCMAKE_BUILD_TYPE=Release -DFEATURE_optimize_size=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF -DFEATURE_zstd=OFF
  -DFEATURE_icu=OFF -DFEATURE_tabletevent=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
  -DFEATURE_system_doubleconversion=OFF
  # Widgets, dialogs and formats the game never shows: most are reached only
  # through the styles' casts, and each costs the download its code.
  -DFEATURE_graphicsview=OFF -DFEATURE_filedialog=OFF -DFEATURE_fontdialog=OFF
  -DFEATURE_colordialog=OFF -DFEATURE_progressdialog=OFF
  -DFEATURE_errormessage=OFF -DFEATURE_wizard=OFF -DFEATURE_calendarwidget=OFF
  -DFEATURE_datetimeedit=OFF -DFEATURE_mdiarea=OFF
  -DFEATURE_toolbox=OFF -DFEATURE_keysequenceedit=OFF -DFEATURE_fontcombobox=OFF
  -DFEATURE_lcdnumber=OFF -DFEATURE_dial=OFF -DFEATURE_splashscreen=OFF
  -DFEATURE_columnview=OFF -DFEATURE_undoview=OFF
  -DFEATURE_datawidgetmapper=OFF -DFEATURE_treewidget=OFF -DFEATURE_tablewidget=OFF
  -DFEATURE_syntaxhighlighter=OFF -DFEATURE_style_stylesheet=OFF
  -DFEATURE_textodfwriter=OFF
  -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF
  -DFEATURE_pdf=OFF -DFEATURE_movie=OFF -DFEATURE_systemtrayicon=OFF
  -DFEATURE_sessionmanager=OFF
)
compiler=$(x86_64-w64-mingw32-g++-posix --version | head -n 1)
key=$(printf '%s\n' "$qt_deb" "${options[@]}" "$compiler" | cat - "$toolchain" |
      sha256sum | cut -c 1-12)
dir=$cache/qt-$qt_version-$key
prefix=$dir/prefix

if [ -f "$prefix/.complete" ]; then
  echo "Static Qt $qt_version for Windows: reusing $prefix" >&2
  echo "$prefix"
  exit 0
fi

# Debian's source of the very version installed, patches applied.
src=$cache/src/qt6-base-$qt_deb
if [ ! -f "$src/.complete" ]; then
  if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
  if ! apt-get source --print-uris "qt6-base=$qt_deb" 2>/dev/null | grep -q "\.dsc'"; then
    echo "Adding a deb-src entry for Debian 12 (bookworm main)" >&2
    "${sudo[@]}" tee /etc/apt/sources.list.d/varnokt-src.sources >/dev/null <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    "${sudo[@]}" apt-get update -q >&2
  fi
  rm -rf "$src" "$src.download"
  mkdir -p "$src.download"
  (cd "$src.download" && apt-get source --download-only "qt6-base=$qt_deb" >&2 &&
     dpkg-source -x ./*.dsc "$src" >&2)
  rm -rf "$src.download"
  touch "$src/.complete"
fi

echo "Building static Qt $qt_version for Windows into $dir (once; later runs reuse it)" >&2
rm -rf "$dir"
mkdir -p "$prefix"
# The prefix keeps its own toolchain file: Qt's generated toolchain loads it
# from there, so the cache works from any clone.
cp "$toolchain" "$prefix/mingw-w64-x86_64.cmake"
build=$dir/build
jobs=${VARNOKT_QT_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}
log=$dir/build.log

TIMEFORMAT="Static Qt built in %0R s wall, %0U s user + %0S s system CPU"
time {
  cmake -S "$src" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$prefix/mingw-w64-x86_64.cmake" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_QMAKE_TARGET_MKSPEC=win32-g++ \
    "${options[@]}" >"$log" 2>&1 || { tail -n 40 "$log" >&2; exit 1; }
  # Progress in steps of 5 per cent; the whole output goes to the log.
  if ! NINJA_STATUS='[%f/%t] ' cmake --build "$build" -j "$jobs" 2>&1 | tee -a "$log" | awk '
      /^\[[0-9]+\/[0-9]+\] / {
        s = $1; gsub(/[][]/, "", s); split(s, n, "/"); p = int(100 * n[1] / n[2] / 5) * 5
        if (p > last) { last = p; printf "  Qt build: %3d%% of %s steps\n", p, n[2]; fflush() }
        next }
      /error:|FAILED:/ { print; fflush() }' >&2; then
    echo "Qt build failed; see $log" >&2
    exit 1
  fi
  cmake --install "$build" >>"$log" 2>&1
}
[ -f "$prefix/lib/cmake/Qt6/qt.toolchain.cmake" ] || { echo "Qt install incomplete; see $log" >&2; exit 1; }
rm -rf "$build"
touch "$prefix/.complete"
echo "$prefix"
