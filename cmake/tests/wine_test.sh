#!/usr/bin/env bash
# Runs one QtTest program under Wine: wine_test.sh WINE TEST.exe REPORT [ARGS...]
# The report goes to a file (Wine may not pass a test's standard output on),
# which is printed afterwards; the exit status is the test's.
set -uo pipefail
wine=$1 test=$2 report=$3
shift 3
[[ -n $wine ]] || { echo "wine_test: no emulator configured (CMAKE_CROSSCOMPILING_EMULATOR)" >&2; exit 2; }
rm -f "$report"
# The offscreen platform on Windows finds fonts only in a folder of font files.
export QT_QPA_FONTDIR=${QT_QPA_FONTDIR:-Z:/usr/share/fonts/truetype/dejavu}
# Wine keeps the QT_ variables from Windows programs (they are meant for Qt
# on the Unix side), so a Windows shell sets them for the test. Wine maps the
# Unix root to drive Z:.
windows_path() { local p="Z:$1"; echo "${p//\//\\}"; }
line=
while IFS= read -r var; do
    line+="set $var&& "  # no quotes: Wine would escape them, which cmd does not read
done < <(env | grep '^QT_')
line+="$(windows_path "$test") -o $(windows_path "$report"),txt $*"
"$wine" cmd /c "$line"
status=$?
[[ -f $report ]] && cat "$report"
exit $status
