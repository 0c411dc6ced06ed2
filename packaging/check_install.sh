#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that every file of the
# desktop integration lands where a desktop expects it.
set -euo pipefail
build=$1 app_id=$2 games=$3
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
cmake --install "$build" --prefix "$dest/usr" >/dev/null

fail=0
expect() { [ -s "$dest/usr/$1" ] || { echo "missing: $1"; fail=1; }; }
expect $games/varnokt
expect share/man/man6/varnokt.6.gz
expect share/doc/varnokt/changelog.gz
expect share/doc/varnokt/copyright
expect share/applications/$app_id.desktop
expect share/metainfo/$app_id.metainfo.xml
for size in 16 32 48 64 128 256; do
  png=share/icons/hicolor/${size}x${size}/apps/$app_id.png
  expect "$png"
  [ -s "$dest/usr/$png" ] && ! file "$dest/usr/$png" | grep -q "$size x $size" &&
    { echo "wrong size: $png"; fail=1; }
done
[ -x "$dest/usr/$games/varnokt" ] || { echo "not executable: $games/varnokt"; fail=1; }
desktop-file-validate "$dest/usr/share/applications/$app_id.desktop"
# The entry starts the binary where this prefix put it.
exec_line=$(grep '^Exec=' "$dest/usr/share/applications/$app_id.desktop")
[ "$exec_line" = "Exec=$dest/usr/$games/varnokt" ] || { echo "wrong $exec_line"; fail=1; }
exit $fail
