#!/usr/bin/env bash
# Installs what is missing, builds (or reuses) a static Qt for Windows from
# Debian's qt6-base source, cross-builds the game and its tests with MinGW-w64,
# runs the tests under Wine on an X server of its own, the first of which
# writes the packages with CPack (the `windows` presets, build-windows/):
#   build-windows/varnokt-<version>-windows-x86_64.zip and -setup.exe
# With --screenshot FILE.png also takes a picture of the game under Wine.
# VARNOKT_JOBS sets the parallel jobs of the build (default: one per core).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
screenshot=
[[ ${1:-} == --screenshot ]] && screenshot=$(realpath -m "$2")

scripts/deps.sh googletest g++-mingw-w64-x86-64-posix wine64 fonts-wine nsis unzip dpkg-dev xz-utils perl
source scripts/lib/xvfb.sh
jobs=${VARNOKT_JOBS:-$(nproc)}
# The presets' emulator.
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64

VARNOKT_WINDOWS_QT=$(scripts/windows_qt.sh | tail -n 1)
export VARNOKT_WINDOWS_QT
build=$root/build-windows
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs"

# Wine on an X server of its own, with a prefix of its own under the build
# folder. The prefix is set up once, before any test uses it: tests that first
# meet a half-made prefix hang.
server_pid=''
stop() {
  if [[ -n $server_pid ]]; then
    # Asked with -k, the prefix's server ends its Wine processes (the desktop,
    # services) before itself; a server merely killed leaves them behind.
    "$wineserver" -k 2>/dev/null || true
    for _ in $(seq 100); do kill -0 "$server_pid" 2>/dev/null || break; sleep 0.1; done
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  xvfb_stop
}
trap stop EXIT
mkdir -p "$build/wine"
xvfb_start "$build/wine"
export WINEPREFIX=$build/wine/prefix WINEARCH=win64 WINEDEBUG=-all WINESERVER=$wineserver
# No Mono or Gecko to install: the game needs neither.
export WINEDLLOVERRIDES='mscoree=;mshtml='
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
mkdir -p "$WINEPREFIX"
"$wineserver" -f -p >"$build/wine/wineserver.log" 2>&1 &
server_pid=$!
if [[ ! -f $WINEPREFIX/.ready ]]; then
  echo "Setting up the Wine prefix $WINEPREFIX" >&2
  "$wine" wineboot -i >"$build/wine/wineboot.log" 2>&1
  touch "$WINEPREFIX/.ready"
else
  # Wine's own processes (services, devices) start with the first program and
  # keep its output open: started here, they hold the log, not a test's pipe.
  "$wine" wineboot >"$build/wine/wineboot.log" 2>&1
fi

# One test at a time (the preset's): they share the prefix and its desktop.
ctest --preset windows

source "$build/packages.sh"
zip=$windows_zip
name=$(basename "$zip" .zip)
probe=$build/packaging/windows/win_probe.exe
if [[ -n $screenshot ]]; then
  VARNOKT_FACTS=$build/facts.sh packaging/windows/e2e_wine.sh "$wine" "$zip" "$name" "$probe" --screenshot "$screenshot"
fi

# Figures: the download, and start-up under Wine to the window shown and
# painted, the game from the zip against a bare Qt program with the same
# controls, in turn in one run.
unzip -q -o -d "$build/wine/unpacked" "$zip"
runs=15
"$wine" "$probe" startup "$runs" "Z:$build/wine/startup.txt" \
  "Z:$build/wine/unpacked/$name/varnokt.exe" "Z:$build/packaging/windows/bare_qt.exe"
read -r _ game_ms game_cpu < <(sed -n 1p "$build/wine/startup.txt")
read -r _ bare_ms bare_cpu < <(sed -n 2p "$build/wine/startup.txt")
printf '| %-44s | %-30s |\n' figure measured
printf '| %-44s | %-30s |\n' "Windows zip ($name.zip)" "$(stat -c %s "$zip") bytes"
printf '| %-44s | %-30s |\n' "varnokt.exe" "$(stat -c %s "$build/wine/unpacked/$name/varnokt.exe") bytes"
printf '| %-44s | %-30s |\n' "start-up under Wine, game / bare, medians of $runs" \
  "$(awk -v g="$game_ms" -v b="$bare_ms" 'BEGIN { printf "%.0f vs %.0f ms (%.2f)", g, b, g / b }')"
printf '| %-44s | %-30s |\n' "start-up CPU under Wine, game / bare" "$game_cpu vs $bare_cpu ms"
echo "Windows package: $zip${windows_installer:+ and $windows_installer}"
