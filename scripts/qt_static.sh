# Sourced by the scripts that build a static Qt from Debian's qt6-base source:
# what they share. The cache is outside the clone; the source and the host
# tools (moc, rcc, uic) must be the same Qt release, the installed one;
# VARNOKT_QT_JOBS sets the parallel jobs of a build (default: up to 8).
cache=${XDG_CACHE_HOME:-$HOME/.cache}/varnokt
qt_deb=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_version=${qt_deb%%+*}
jobs=${VARNOKT_QT_JOBS:-$(( $(nproc) < 8 ? $(nproc) : 8 ))}

# Only what the game and its tests use: Core, Gui, Widgets and Test, with the
# bundled third-party code.
qt_lean_modules=(
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF -DFEATURE_zstd=OFF
  -DFEATURE_icu=OFF
)
qt_lean_features=(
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

# qt_source VERSION CACHE: unpacks Debian's source of that very version,
# patches applied, into CACHE/src once and prints its folder.
qt_source() {
  local qt_deb=$1 cache=$2
  local src=$cache/src/qt6-base-$qt_deb
  if [ ! -f "$src/.complete" ]; then
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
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
  echo "$src"
}

# qt_cache_dir CACHE NAME QT_DEB TOOL TOOLCHAIN OPTION...: the cache folder of
# a Qt built from that source with that compiler, toolchain file and options,
# CACHE/NAME-<version>-<hash of them all>, so a change of any builds anew.
qt_cache_dir() {
  local cache=$1 name=$2 qt_deb=$3 tool=$4 toolchain=$5 key
  shift 5
  key=$(printf '%s\n' "$qt_deb" "$@" "$tool" | cat - "$toolchain" | sha256sum | cut -c 1-12)
  echo "$cache/$name-${qt_deb%%+*}-$key"
}

# qt_reuse PREFIX WHAT: where the Qt in PREFIX is complete, says so, prints
# PREFIX and ends the script.
qt_reuse() {
  if [ -f "$1/.complete" ]; then
    echo "Static Qt ${qt_version:-} $2: reusing $1" >&2
    echo "$1"
    exit 0
  fi
}

# qt_begin NAME TOOL TOOLCHAIN WHAT OPTION...: the start of a Qt build
# script. Sets dir (the cache folder, keyed as qt_cache_dir says) and prefix
# (dir/prefix); where that Qt is complete, prints the prefix and ends the
# script; otherwise unpacks the source into src, empties dir, makes prefix
# and sets build (dir/build) for qt_build.
qt_begin() {
    local name=$1 tool=$2 toolchain=$3 what=$4
    shift 4
    dir=$(qt_cache_dir "$cache" "$name" "$qt_deb" "$tool" "$toolchain" "$@")
    prefix=$dir/prefix
    qt_reuse "$prefix" "$what"
    src=$(qt_source "$qt_deb" "$cache")
    echo "Building static Qt $qt_version $what into $dir (once; later runs reuse it)" >&2
    rm -rf "$dir"
    mkdir -p "$prefix"
    build=$dir/build
}

# qt_build SOURCE BUILD PREFIX LOG JOBS WHAT CMAKE-OPTION...: configures,
# builds and installs Qt into PREFIX, printing progress in steps of 5 per
# cent and the time it took; the whole output goes to LOG. Marks PREFIX
# complete and removes BUILD when done.
qt_build() {
  local src=$1 build=$2 prefix=$3 log=$4 jobs=$5 what=$6
  shift 6
  local TIMEFORMAT="Static Qt $what built in %0R s wall, %0U s user + %0S s system CPU"
  time {
    cmake -S "$src" -B "$build" -G Ninja -DCMAKE_INSTALL_PREFIX="$prefix" \
      -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
      "$@" >"$log" 2>&1 || { tail -n 40 "$log" >&2; exit 1; }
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
}
