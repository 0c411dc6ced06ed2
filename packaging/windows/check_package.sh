#!/usr/bin/env bash
# The Windows zip: exactly the program and its how-to text; the program a GUI
# (no console) .exe that needs no DLL beyond Windows' own, stripped, with the
# game's version and copyright line, its icon at 16, 32, 48 and 256 pixels and its manifest,
# as Windows' own activation context code reads it: per-monitor DPI
# awareness (v2, per monitor where v2 is unknown), Windows 10 and 11 (the
# only ones Qt 6 starts on), run as
# the user who starts it, no code page of its own. (Wine 8 gives every
# process per-monitor awareness, manifest or not, so the process itself
# cannot show that the manifest was read.)
# Usage: check_package.sh WINE ZIP NAME WIN_PROBE VERSION MANIFEST_PROBE MANIFEST COPYRIGHT
set -euo pipefail
wine=$1 zip=$2 name=$3 probe=$4 version=$5 manifest_probe=$6 manifest=$7 copyright=$8
objdump=x86_64-w64-mingw32-objdump
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "windows_package: FAIL: $*" >&2; exit 1; }

# The files; a folder's own entry may be there or not.
listing=$(unzip -Z1 "$zip" | grep -v '/$' | sort | tr '\n' ' ')
[[ $listing == "$name/README.txt $name/varnokt.exe " ]] || fail "zip holds: $listing"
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
grep -qxF "copyright $copyright" "$work/resources.txt" || fail "no copyright «$copyright»: $(cat "$work/resources.txt")"
icons=$(awk '/^icons/ {$1 = ""; print}' "$work/resources.txt" | tr ' ' '\n' | sort -n | tr '\n' ' ')
[[ $icons == " 16 32 48 256 " ]] || fail "icon sizes:$icons"

"$wine" "$manifest_probe" "Z:$exe" "Z:$work/manifest.txt" || fail "manifest_probe could not read the manifest"
sed -i 's/\r$//' "$work/manifest.txt"  # written with Windows line ends
said() { awk -v k="$1" '$1 == k {$1 = ""; print substr($0, 2)}' "$work/manifest.txt"; }
[[ $(said resource) == "$(stat -c %s "$manifest")" ]] ||
    fail "the manifest resource is $(said resource) bytes, the manifest $(stat -c %s "$manifest")"
[[ $(said dpiAwareness) == 'PerMonitorV2, PerMonitor' && $(said dpiAware) == true/pm ]] ||
    fail "DPI settings as Windows reads them: $(tr '\n' ' ' <"$work/manifest.txt")"
[[ $(said activeCodePage) == - ]] || fail "a code page of its own: $(said activeCodePage)"
# Windows 10 and 11 alone.
os=$(said supportedOS | sort | tr '\n' ' ')
[[ $os == '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a} ' ]] ||
    fail "supported Windows versions as Windows reads them: $os"
[[ $(said runLevel) == 1 ]] || fail "execution level $(said runLevel), not as the invoker (1)"
echo "windows_package: $(stat -c %s "$zip") bytes zipped, varnokt.exe $(stat -c %s "$exe") bytes; passed"
