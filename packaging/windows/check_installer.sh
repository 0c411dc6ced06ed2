#!/usr/bin/env bash
# The installer under Wine: a silent install puts the very varnokt.exe of the
# zip under Program Files, a Start menu entry and an entry in the installed
# programs; the uninstaller it wrote takes all three away again.
# Usage: check_installer.sh WINE SETUP.exe VARNOKT.exe
set -euo pipefail
wine=$1 setup=$2 exe=$3
fail() { echo "windows_installer: FAIL: $*" >&2; exit 1; }
[[ -n ${WINEPREFIX:-} ]] || { echo "windows_installer: needs WINEPREFIX (scripts/windows.sh sets it)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dir="$WINEPREFIX/drive_c/Program Files/Varnokt"
link="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Varnokt.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Varnokt'
registered() {
    rm -f "$work/reg.txt"
    "$wine" cmd /c "reg query $key /v DisplayVersion > Z:${work//\//\\}\\reg.txt" >/dev/null 2>&1 || true
    grep -q 'DisplayVersion' "$work/reg.txt" 2>/dev/null
}
[[ ! -e $dir ]] || fail "$dir is there before the install"

"$wine" "$setup" /S || fail "the silent install failed"
cmp -s "$dir/varnokt.exe" "$exe" || fail "Program Files holds no varnokt.exe, or another than the zip's"
[[ -f $dir/uninstall.exe ]] || fail "no uninstaller"
[[ -f $link ]] || fail "no Start menu entry"
registered || fail "not listed under the installed programs"
echo "windows_installer: installed"

# The uninstaller copies itself away and returns before it is done.
"$wine" "$dir/uninstall.exe" /S || fail "the silent uninstall failed"
for _ in $(seq 100); do
    [[ ! -e $dir && ! -e $link ]] && break
    sleep 0.2
done
[[ ! -e $dir ]] || fail "$dir is left after the uninstall: $(ls "$dir")"
[[ ! -e $link ]] || fail "the Start menu entry is left"
registered && fail "still listed under the installed programs"
echo "windows_installer: uninstalled; passed"
