#!/usr/bin/env bash
# The installer under Wine: a silent install puts the very varnokt.exe of the
# build under Program Files, a Start menu entry and an entry in the installed
# programs naming the publisher, the version, the icon and the size, and no
# desktop shortcut unless asked for (/DESKTOP); the uninstaller it wrote
# takes all of it away again. Installed and uninstalled twice: as it comes,
# and with the desktop shortcut.
# Usage: check_installer.sh WINE SETUP.exe VARNOKT.exe VERSION PUBLISHER
set -euo pipefail
wine=$1 setup=$2 exe=$3 version=$4 publisher=$5
fail() { echo "windows_installer: FAIL: $*" >&2; exit 1; }
[[ -n ${WINEPREFIX:-} ]] || { echo "windows_installer: needs WINEPREFIX (scripts/windows.sh sets it)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dir="$WINEPREFIX/drive_c/Program Files/Varnokt"
link="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Varnokt.lnk"
desktop="$WINEPREFIX/drive_c/users/Public/Desktop/Varnokt.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Varnokt'
# The uninstall entry's values, one "name value" a line, in reg.txt.
registered() {
    rm -f "$work/reg.txt"
    "$wine" cmd /c "reg query $key > Z:${work//\//\\}\\reg.txt" >/dev/null 2>&1 || true
    [[ -f $work/reg.txt ]] && sed -i 's/\r$//' "$work/reg.txt"
    grep -q 'DisplayVersion' "$work/reg.txt" 2>/dev/null
}
value() { awk -v k="$1" '$1 == k { sub(/^ *[^ ]+ +REG_[A-Z]+ +/, ""); print }' "$work/reg.txt"; }

# check_install SETUP-OPTION... : installs, checks, uninstalls and checks;
# with /DESKTOP the desktop shortcut must be there, otherwise not.
check_install() {
    [[ ! -e $dir ]] || fail "$dir is there before the install"
    "$wine" "$setup" /S "$@" || fail "the silent install failed"
    cmp -s "$dir/varnokt.exe" "$exe" || fail "Program Files holds no varnokt.exe, or another than the build's"
    [[ -f $dir/uninstall.exe ]] || fail "no uninstaller"
    [[ -f $link ]] || fail "no Start menu entry"
    if [[ " $* " == *" /DESKTOP "* ]]; then
        [[ -f $desktop ]] || fail "no desktop shortcut, though asked for"
    else
        [[ ! -e $desktop ]] || fail "a desktop shortcut, though not asked for"
    fi
    registered || fail "not listed under the installed programs"
    [[ $(value DisplayName) == Varnokt ]] || fail "DisplayName: $(value DisplayName)"
    [[ $(value DisplayVersion) == "$version" ]] || fail "DisplayVersion: $(value DisplayVersion)"
    [[ $(value Publisher) == "$publisher" ]] || fail "Publisher: $(value Publisher)"
    [[ $(value DisplayIcon) == 'C:\Program Files\Varnokt\varnokt.exe' ]] || fail "DisplayIcon: $(value DisplayIcon)"
    # In KiB, within a KiB of what the folder holds.
    local size kib
    size=$(value EstimatedSize)
    kib=$(( ($(stat -c %s "$dir/varnokt.exe") + $(stat -c %s "$dir/uninstall.exe")) / 1024 ))
    [[ $size =~ ^0x[0-9a-fA-F]+$ ]] && (( size >= kib - 1 && size <= kib + 1 )) ||
        fail "EstimatedSize: $size, the folder holds $kib KiB"
    echo "windows_installer: installed${*:+ with $*}; listed as Varnokt $version by $publisher, $((size)) KiB"

    # The uninstaller copies itself away and returns before it is done.
    "$wine" "$dir/uninstall.exe" /S || fail "the silent uninstall failed"
    for _ in $(seq 100); do
        [[ ! -e $dir && ! -e $link && ! -e $desktop ]] && break
        sleep 0.2
    done
    [[ ! -e $dir ]] || fail "$dir is left after the uninstall: $(ls "$dir")"
    [[ ! -e $link ]] || fail "the Start menu entry is left"
    [[ ! -e $desktop ]] || fail "the desktop shortcut is left"
    registered && fail "still listed under the installed programs: $(cat "$work/reg.txt")"
    echo "windows_installer: uninstalled, nothing left"
}
check_install
check_install /DESKTOP
echo "windows_installer: passed"
