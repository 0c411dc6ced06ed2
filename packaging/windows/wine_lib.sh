# Shared by the tests that run the game from the zip under Wine (sourced,
# with test_name set to the name their lines start with, and wine, zip,
# name and probe to their first four arguments): the control table's facts,
# the checks of what scripts/windows.sh set up, a scratch folder with the zip
# unpacked, the Win32 probe, and the ending of the games a test started.
source "$(dirname "${BASH_SOURCE[0]}")/../../shell/tests/e2e/table.sh"

fail() {
    echo "$test_name: FAIL: $*" >&2
    [[ -s $work/game.err ]] && sed "s/^/$test_name: varnokt: /" "$work/game.err" >&2
    exit 1
}
[[ -n ${DISPLAY:-} && -n ${WINEPREFIX:-} ]] ||
    { echo "$test_name: needs DISPLAY and WINEPREFIX (scripts/windows.sh sets them)" >&2; exit 1; }
for tool in xdotool unzip; do
    command -v "$tool" >/dev/null || { echo "$test_name: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
# The games started: each runs under the Windows shell that started it, so
# a game is ended by its Windows process id (windows_pids), then its shell
# (game_pids, this script's children).
game_pids=() windows_pids=()
end_games() {
    local pid
    for pid in "${windows_pids[@]}"; do
        "$wine" taskkill /f /pid "$pid" >/dev/null 2>&1 || true
    done
    for pid in "${game_pids[@]}"; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    game_pids=() windows_pids=()
}
# A test that has more to undo defines cleanup anew, calling end_games.
cleanup() {
    end_games
    rm -rf "$work"
}
trap cleanup EXIT
export LC_ALL=C.UTF-8  # Wine reads the Russian titles given to the probe as UTF-8
unset QT_QPA_PLATFORM QT_QPA_FONTDIR

unzip -q -d "$work" "$zip"
probe() { "$wine" "$probe" "$@"; }
# A field of the probe's report on a window: field NAME prints its value.
field() { awk -v k="$1" '$1 == k {$1 = ""; print substr($0, 2)}' "$work/window.txt"; }
