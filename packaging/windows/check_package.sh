#!/usr/bin/env bash
# The Windows zip: exactly the program and its how-to text; the program a GUI
# (no console) .exe that needs no DLL beyond Windows' own, stripped, with the
# game's version and its icon at 16, 32, 48 and 256 pixels.
# Usage: check_package.sh WINE ZIP NAME WIN_PROBE VERSION
set -euo pipefail
wine=$1 zip=$2 name=$3 probe=$4 version=$5
objdump=x86_64-w64-mingw32-objdump
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "windows_package: FAIL: $*" >&2; exit 1; }

listing=$(unzip -Z1 "$zip" | sort | tr '\n' ' ')
[[ $listing == "$name/ $name/README.txt $name/varnokt.exe " ]] || fail "zip holds: $listing"
unzip -q -d "$work" "$zip"
exe=$work/$name/varnokt.exe
grep -q 'varnokt\.exe' "$work/$name/README.txt" || fail "README.txt does not say how to start it"
grep -q $'\r$' "$work/$name/README.txt" || fail "README.txt lacks Windows line ends"

headers=$($objdump -p "$exe")
grep -qE '^Magic[[:space:]]+020b' <<<"$headers" || fail "not a 64-bit (PE32+) program"
grep -qE '^Subsystem[[:space:]]+0+2[[:space:]]' <<<"$headers" || fail "not a GUI subsystem program (a console would open)"
# Every DLL it imports is one of Windows' own, which Wine provides as well, or
# one of Windows' API sets, which its loader resolves.
system_dlls=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
while read -r dll; do
    [[ -e $system_dlls/$dll || $dll == api-ms-win-* ]] || fail "imports $dll, which Windows does not have"
done < <(awk '/DLL Name:/ {print tolower($3)}' <<<"$headers")
grep -qi 'DLL Name: kernel32.dll' <<<"$headers" || fail "no import table read: $headers"
$objdump -h "$exe" | grep -q '\.debug' && fail "debug sections left in the program"
[[ -z $(x86_64-w64-mingw32-nm "$exe" 2>/dev/null) ]] || fail "symbols left in the program"

"$wine" "$probe" resources "Z:$exe" "Z:$work/resources.txt" || fail "win_probe could not read the resources"
grep -qx "version $version" "$work/resources.txt" || fail "version resource: $(cat "$work/resources.txt")"
icons=$(awk '/^icons/ {$1 = ""; print}' "$work/resources.txt" | tr ' ' '\n' | sort -n | tr '\n' ' ')
[[ $icons == " 16 32 48 256 " ]] || fail "icon sizes:$icons"
echo "windows_package: $(stat -c %s "$zip") bytes zipped, varnokt.exe $(stat -c %s "$exe") bytes; passed"
