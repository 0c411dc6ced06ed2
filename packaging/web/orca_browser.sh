#!/usr/bin/env bash
# The page with Orca on a real (non-headless) browser: an X server, a window
# manager, a session bus and an AT-SPI bus of the test's own, a
# speech-dispatcher of its own whose one module writes what it is given, and
# Orca with speech on (it presents live regions only then). orca_BROWSER.py
# (chromium or firefox) plays by keyboard and reads what was said.
# Orca refuses a second instance on the machine, so Orca's life here is held
# under /tmp/varnokt-orca.lock, unless the caller already holds it for us.
# Every process started here is ended by its id.
# Usage: orca_browser.sh chromium|firefox PYTHON ZIP WORK
# Exit status 77 (skipped) only when Orca cannot run here at all.
set -euo pipefail
browser=$1 python=$2 zip=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../shell/tests/e2e/lib.sh"  # wait_for, and the facts it checks are there

reader_tag=orca
source "$here/../../scripts/lib/reader_session.sh"

reader_need Xvfb openbox dbus-daemon dbus-send xdotool speech-dispatcher
reader_need_orca
reader_need_generic
reader_orca_turn 1200

rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
reader_begin
fail() { echo "orca: FAIL: $*" >&2; exit 1; }

reader_session "$work" 1366x768x24 openbox || fail "$why"
said=$work/said.txt
reader_speech "$work" "$said" ru || fail "$why"
reader_orca "$work"
wait_for 300 test -s "$said" || fail "Orca said nothing on starting: $(tail -n 5 "$work/orca.out")"

"$python" "$here/orca_$browser.py" "$zip" --work "$work" --said "$said"
