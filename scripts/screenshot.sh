#!/usr/bin/env bash
# Takes docs/screenshot.png of the real window under its own Xvfb, by running
# the end-to-end test with a screenshot at its end. Build first (build/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=$root/docs/screenshot.png
"$root/shell/tests/e2e/run_e2e.sh" "$build/app/varnokt" "$build/shell/tests/x_close" --screenshot "$out.tmp.png"
# Small and without timestamps in the file, so it only changes when the look does.
convert "$out.tmp.png" -strip -define png:exclude-chunks=date,time -colors 64 "$out"
rm -f "$out.tmp.png"
echo "screenshot: $out ($(stat -c %s "$out") bytes)"
