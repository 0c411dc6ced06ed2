#!/usr/bin/env bash
# The installer under Wine, silent: for everyone (/AllUsers) it puts the very
# varnokt.exe of the build under Program Files, a Start menu entry and an
# entry in the computer's installed programs; for the player alone
# (/CurrentUser, and with neither option) under the player's own programs
# folder, Start menu and registry. The entry names the publisher, the
# version, the icon, the size and the author's address, and its quiet
# uninstall command, run as Windows runs it, ends with status 0 and takes
# all of it away, leaving nothing in Temp and nothing for the next boot. A
# desktop shortcut only with /DESKTOP. The installer's and the uninstaller's
# manifests: DPI aware, no administrator rights, Windows 10 and 11.
# Usage: check_installer.sh WINE SETUP.exe VARNOKT.exe VERSION PUBLISHER CONTACT WIN_PROBE MANIFEST_PROBE
set -euo pipefail
wine=$1 setup=$2 exe=$3 version=$4 publisher=$5 contact=$6 probe=$7 manifest_probe=$8
fail() { echo "windows_installer: FAIL: $*" >&2; exit 1; }
[[ -n ${WINEPREFIX:-} ]] || { echo "windows_installer: needs WINEPREFIX (scripts/windows.sh sets it)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
c=$WINEPREFIX/drive_c
user=$c/users/$(id -un)
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Varnokt'
# The uninstall entry's values under ROOT (HKLM or HKCU), one "name value" a
# line, in reg.txt.
registered() {
    rm -f "$work/reg.txt"
    "$wine" cmd /c "reg query $1\\$uninstall_key > Z:${work//\//\\}\\reg.txt" >/dev/null 2>&1 || true
    [[ -f $work/reg.txt ]] && sed -i 's/\r$//' "$work/reg.txt"
    grep -q 'DisplayVersion' "$work/reg.txt" 2>/dev/null
}
value() { awk -v k="$1" '$1 == k { sub(/^ *[^ ]+ +REG_[A-Z]+ +/, ""); print }' "$work/reg.txt"; }
# What Windows keeps of temporary files: the Temp folders, and the files
# marked for removal at the next boot.
leftovers() {
    { find "$user/Temp" "$user/AppData/Local/Temp" "$c/windows/temp" -mindepth 1 2>/dev/null || true; } | sort
    "$wine" reg query 'HKLM\SYSTEM\CurrentControlSet\Control\Session Manager' /v PendingFileRenameOperations 2>/dev/null |
        tr -d '\r' | grep PendingFileRenameOperations || true
}

# check_install SETUP-OPTIONS ROOT DIR WINDOWS_DIR START_MENU DESKTOP:
# installs, checks, uninstalls and checks.
check_install() {
    local options=$1 root=$2 dir=$3 win_dir=$4 link=$5/Varnokt.lnk desktop=$6/Varnokt.lnk
    [[ ! -e $dir ]] || fail "$dir is there before the install"
    registered "$root" && fail "listed under $root before the install"
    leftovers >"$work/temp_before.txt"
    # shellcheck disable=SC2086  # the options are words
    "$wine" "$setup" /S $options || fail "the silent install ($options) failed"
    cmp -s "$dir/varnokt.exe" "$exe" || fail "$dir holds no varnokt.exe, or another than the build's"
    [[ -f $dir/uninstall.exe ]] || fail "no uninstaller"
    [[ -f $link ]] || fail "no Start menu entry at $link"
    if [[ " $options " == *" /DESKTOP "* ]]; then
        [[ -f $desktop ]] || fail "no desktop shortcut at $desktop, though asked for"
    else
        [[ ! -e $desktop ]] || fail "a desktop shortcut, though not asked for"
    fi
    registered "$root" || fail "not listed under the installed programs in $root"
    [[ $(value DisplayName) == Varnokt ]] || fail "DisplayName: $(value DisplayName)"
    [[ $(value DisplayVersion) == "$version" ]] || fail "DisplayVersion: $(value DisplayVersion)"
    [[ $(value Publisher) == "$publisher" ]] || fail "Publisher: $(value Publisher)"
    [[ $(value HelpLink) == "mailto:$contact" ]] || fail "HelpLink: $(value HelpLink)"
    [[ $(value DisplayIcon) == "$win_dir\\varnokt.exe" ]] || fail "DisplayIcon: $(value DisplayIcon)"
    [[ $(value InstallLocation) == "$win_dir" ]] || fail "InstallLocation: $(value InstallLocation)"
    # In KiB, within a KiB of what the folder holds.
    local size kib quiet
    size=$(value EstimatedSize)
    kib=$(( ($(stat -c %s "$dir/varnokt.exe") + $(stat -c %s "$dir/uninstall.exe")) / 1024 ))
    [[ $size =~ ^0x[0-9a-fA-F]+$ ]] && (( size >= kib - 1 && size <= kib + 1 )) ||
        fail "EstimatedSize: $size, the folder holds $kib KiB"
    quiet=$(value QuietUninstallString)
    echo "windows_installer: installed${options:+ with $options} in $win_dir; listed in $root as Varnokt $version by $publisher, $((size)) KiB"

    # The uninstaller's own manifest, as the installer's below.
    check_manifest "$dir/uninstall.exe"
    # Windows starts the entry's command line as it stands, and waits for it.
    local status=0
    "$wine" "$probe" run "$quiet" || status=$?
    [[ $status == 0 ]] || fail "the quiet uninstall command ($quiet) ended with status $status"
    # It leaves its own removal and its folder's to the system's command
    # interpreter, a second after it has ended.
    for _ in $(seq 100); do
        [[ ! -e $dir && ! -e $link && ! -e $desktop ]] && break
        sleep 0.2
    done
    [[ ! -e $dir ]] || fail "$dir is left after the uninstall: $(ls "$dir")"
    [[ ! -e $link ]] || fail "the Start menu entry is left"
    [[ ! -e $desktop ]] || fail "the desktop shortcut is left"
    registered "$root" && fail "still listed under the installed programs: $(cat "$work/reg.txt")"
    leftovers >"$work/temp_after.txt"
    diff "$work/temp_before.txt" "$work/temp_after.txt" >/dev/null ||
        fail "left for the system to keep: $(diff "$work/temp_before.txt" "$work/temp_after.txt" | tr '\n' ' ')"
    echo "windows_installer: uninstalled with «$quiet», nothing left, nothing in Temp"
}

# What Windows' loader reads in a manifest: system DPI aware (NSIS's pages
# scale once, at start), started with the rights of whoever starts it, and
# Windows 10 and 11 alone.
check_manifest() {
    "$wine" "$manifest_probe" "Z:$1" "Z:$work/manifest.txt" || fail "manifest_probe could not read $1"
    sed -i 's/\r$//' "$work/manifest.txt"
    local said
    said=$(tr '\n' ' ' <"$work/manifest.txt")
    grep -qx 'dpiAware true' "$work/manifest.txt" || fail "$(basename "$1") is not DPI aware: $said"
    grep -qx 'runLevel 1' "$work/manifest.txt" || fail "$(basename "$1") asks for other rights than the invoker's: $said"
    [[ $(grep '^supportedOS' "$work/manifest.txt" | tr '\n' ' ') == 'supportedOS {8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a} ' ]] ||
        fail "$(basename "$1") names other Windows versions: $said"
}
check_manifest "$setup"
echo "windows_installer: the installer's manifest: DPI aware, as the invoker, Windows 10 and 11"

everyone="$c/Program Files/Varnokt"
mine="$user/AppData/Local/Programs/Varnokt"
mine_win="C:\\users\\$(id -un)\\AppData\\Local\\Programs\\Varnokt"
start_all="$c/ProgramData/Microsoft/Windows/Start Menu/Programs"
start_mine="$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
# options                root  folder        as Windows names it             Start menu     desktop
check_install "/AllUsers" HKLM "$everyone" 'C:\Program Files\Varnokt' "$start_all" "$c/users/Public/Desktop"
check_install "/AllUsers /DESKTOP" HKLM "$everyone" 'C:\Program Files\Varnokt' "$start_all" "$c/users/Public/Desktop"
check_install "/CurrentUser /DESKTOP" HKCU "$mine" "$mine_win" "$start_mine" "$user/Desktop"
check_install "" HKCU "$mine" "$mine_win" "$start_mine" "$user/Desktop"
echo "windows_installer: passed"
