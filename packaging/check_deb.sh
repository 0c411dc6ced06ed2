#!/usr/bin/env bash
# Builds the Debian package, checks what it declares, has lintian check it
# (no error, no warning), unpacks it and runs the unpacked game end to end
# under its own X server.
# Usage: check_deb.sh BUILD_DIR DEB_NAME E2E_SCRIPT X_CLOSE
set -euo pipefail
build=$1 deb_name=$2 e2e=$3 x_close=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb=$work/out/$deb_name
[ -f "$deb" ] || { echo "cpack wrote no $deb_name:"; ls "$work/out"; exit 1; }

depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins qt6-translations-l10n; do
  grep -q "\b$need\b" <<<"$depends" || { echo "Depends lacks $need: $depends"; exit 1; }
done
grep -q '\bqt6-wayland\b' <<<"$(dpkg-deb -f "$deb" Recommends)" ||
  { echo "Recommends lacks qt6-wayland: $(dpkg-deb -f "$deb" Recommends)"; exit 1; }
[ "$(dpkg-deb -f "$deb" Package)" = varnokt ] || { echo "wrong package name"; exit 1; }

[ "$(dpkg-deb -f "$deb" Section)" = games ] || { echo "not in section games"; exit 1; }

command -v lintian >/dev/null || { echo "lintian is not installed"; exit 1; }
lintian --fail-on error,warning --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 ||
  { echo "lintian:"; cat "$work/lintian.log"; exit 1; }
grep -E '^[EW]: ' "$work/lintian.log" && { echo "lintian reports the above"; exit 1; }

dpkg-deb -x "$deb" "$work/root"
for f in usr/games/varnokt usr/share/applications/org.varnokt.Varnokt.desktop \
         usr/share/metainfo/org.varnokt.Varnokt.metainfo.xml \
         usr/share/icons/hicolor/16x16/apps/org.varnokt.Varnokt.png \
         usr/share/man/man6/varnokt.6.gz usr/share/doc/varnokt/copyright usr/share/doc/varnokt/changelog.gz; do
  [ -s "$work/root/$f" ] || { echo "package lacks $f"; exit 1; }
done
grep -qx 'Exec=/usr/games/varnokt' "$work/root/usr/share/applications/org.varnokt.Varnokt.desktop" ||
  { echo "the .desktop entry does not start /usr/games/varnokt"; exit 1; }
"$e2e" "$work/root/usr/games/varnokt" "$x_close"
