#!/usr/bin/env bash
# Takes screenshots of the real window under its own Xvfb,
# by running the end-to-end test with a screenshot at its end. Installs what
# is missing and builds the game and the test's helper into build/.
#   scripts/screenshot.sh            docs/screenshot.png, at Qt's default font
#   scripts/screenshot.sh --gnome    docs/screenshot-gnome.png, at GNOME's font
#                                    (Qt's gtk3 theme, Cantarell 11)
#   scripts/screenshot.sh --scale 2  build/screenshot-2x.png, at twice the scale
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
out=$root/docs/screenshot.png
args=()
extra=()
[[ ${1:-} == --gnome ]] && extra=(qt6-gtk-platformtheme)
"$root/scripts/deps.sh" "${extra[@]}"
# The play and test commands' build folder.
(cd "$root" && cmake --preset default >/dev/null &&
    cmake --build --preset default --target varnokt x_close varnokt_facts_file >/dev/null)
case ${1:-} in
--gnome)
    out=$root/docs/screenshot-gnome.png
    plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)
    [[ -e $plugins/platformthemes/libqgtk3.so ]] ||
        { echo "Qt's gtk3 theme is not installed (qt6-gtk-platformtheme)" >&2; exit 1; }
    config=$(mktemp -d)
    trap 'rm -rf "$config"' EXIT
    mkdir -p "$config/gtk-3.0"
    printf '[Settings]\ngtk-font-name=Cantarell 11\n' >"$config/gtk-3.0/settings.ini"
    export XDG_CONFIG_HOME=$config QT_QPA_PLATFORMTHEME=gtk3
    ;;
--scale)
    out=$build/screenshot-${2}x.png
    args=(--scale "$2")
    ;;
"") ;;
*) echo "usage: $0 [--gnome | --scale N]" >&2; exit 2 ;;
esac
VARNOKT_FACTS=$build/facts.sh "$root/shell/tests/e2e/run_e2e.sh" "$build/app/varnokt" "$build/shell/tests/x_close" \
    "${args[@]}" --screenshot "$out.tmp.png"
# Small and without timestamps in the file, so it only changes when the look does.
convert "$out.tmp.png" -strip -define png:exclude-chunks=date,time -colors 64 "$out"
rm -f "$out.tmp.png"
echo "screenshot: $out ($(stat -c %s "$out") bytes)"
