#!/usr/bin/env bash
# The page with Orca on a real (non-headless) Chromium: an X server, a window
# manager, a session bus and an AT-SPI bus of the test's own, a
# speech-dispatcher of its own whose one module writes what it is given, and
# Orca with speech on (it presents live regions only then). orca_chromium.py
# plays by keyboard and reads what was said.
# Orca refuses a second instance on the machine, so Orca's life here is held
# under /tmp/varnokt-orca.lock, unless the caller already holds it for us.
# Every process started here is ended by its id.
# Usage: orca_chromium.sh PYTHON ZIP WORK
# Exit status 77 (skipped) only when Orca cannot run here at all.
set -euo pipefail
python=$1 zip=$2 work=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../shell/tests/e2e/lib.sh"  # wait_for, and the facts it checks are there

launcher=
for p in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [[ -x $p ]] && launcher=$p && break
done
[[ -n $launcher ]] || { echo "orca: at-spi-bus-launcher is not installed (at-spi2-core)" >&2; exit 1; }
for tool in Xvfb openbox dbus-daemon dbus-send xdotool speech-dispatcher; do
    command -v "$tool" >/dev/null || { echo "orca: $tool is not installed" >&2; exit 1; }
done
command -v orca >/dev/null || { echo "orca: SKIPPED: orca is not installed" >&2; exit 77; }
generic=
for p in /usr/lib/speech-dispatcher-modules/sd_generic /usr/lib/*/speech-dispatcher-modules/sd_generic; do
    [[ -x $p ]] && generic=$(dirname "$p") && break
done
[[ -n $generic ]] || { echo "orca: speech-dispatcher's generic module is missing" >&2; exit 1; }

lock=/tmp/varnokt-orca.lock
held=
for fd in /proc/$$/fd/*; do
    [[ $(readlink "$fd" 2>/dev/null) == "$lock" ]] && held=1
done
if [[ -z $held ]]; then
    exec 9>>"$lock"
    flock -w 1200 9 || { echo "orca: $lock stayed taken for 20 minutes" >&2; exit 1; }
fi
# Another Orca of this user (not one under the lock) is not ours to end.
if pgrep -u "$(id -u)" -x orca >/dev/null; then
    echo "orca: SKIPPED: another Orca runs for this user, so Orca cannot start here" >&2
    exit 77
fi

rm -rf "$work"
mkdir -p "$work"
work=$(cd "$work" && pwd)
run=$(mktemp -d)
chmod 700 "$run"
pids=()
end_tree() {
    local pid=$1 child
    for child in $(ps -o pid= --ppid "$pid" 2>/dev/null || true); do
        end_tree "$child"
    done
    kill "$pid" 2>/dev/null || true
}
address=
cleanup() {
    local i
    if [[ -n $address ]]; then
        local registry
        registry=$(timeout 5 dbus-send --address="$address" --print-reply=literal --dest=org.freedesktop.DBus \
            / org.freedesktop.DBus.GetConnectionUnixProcessID string:org.a11y.atspi.Registry 2>/dev/null |
            awk '{print $2}') || true
        [[ $registry =~ ^[0-9]+$ ]] && kill "$registry" 2>/dev/null
    fi
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        end_tree "${pids[i]}"
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$run"
}
trap cleanup EXIT
fail() { echo "orca: FAIL: $*" >&2; exit 1; }

Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$run/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
wait_for 100 test -s "$run/display" || fail "Xvfb did not start"
export DISPLAY=:$(head -n1 "$run/display")
unset WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS SPEECHD_ADDRESS
export XDG_RUNTIME_DIR=$run HOME=$run/home XDG_CONFIG_HOME=$run/home/.config
export XDG_DATA_HOME=$run/home/.local/share XDG_CACHE_HOME=$run/home/.cache GSETTINGS_BACKEND=memory
mkdir -p "$HOME"

dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$run/bus" >"$work/dbus.log" 2>&1 &
pids+=($!)
wait_for 100 test -s "$run/bus" || fail "the session bus did not start"
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$run/bus")
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &
pids+=($!)
a11y_bus() { dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress; }
wait_for 100 a11y_bus || fail "the AT-SPI bus did not start"
address=$(a11y_bus | tr -d ' ')
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null

# Speech into a file: one line per message.
said=$work/said.txt
: >"$said"
mkdir -p "$run/speechd/modules" "$work/speechd-log"
cat >"$run/speechd/speechd.conf" <<CONF
LogLevel 3
LogDir "$work/speechd-log"
DefaultLanguage "ru"
AddModule "recorder" "sd_generic" "recorder.conf"
DefaultModule recorder
AudioOutputMethod "alsa"
AudioALSADevice "null"
CONF
# No sound card is needed: ALSA's null device takes the (empty) audio.
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$HOME/.asoundrc"
cat >"$run/speechd/modules/recorder.conf" <<'CONF'
GenericExecuteSynth "printf '%s\\n' '$DATA' >>SAID"
GenericLanguage "ru" "ru" "utf-8"
GenericLanguage "en" "en" "utf-8"
AddVoice "ru" "MALE1" "ru"
AddVoice "en" "MALE1" "en"
CONF
sed -i "s|SAID|$said|" "$run/speechd/modules/recorder.conf"
mkdir -p "$run/speech-dispatcher"
speech-dispatcher -s -t 0 -C "$run/speechd" -m "$generic" -c unix_socket \
    -S "$run/speech-dispatcher/speechd.sock" >"$work/speechd.out" 2>&1 &
pids+=($!)
wait_for 100 test -S "$run/speech-dispatcher/speechd.sock" || fail "speech-dispatcher did not start"
export SPEECHD_ADDRESS=unix_socket:$run/speech-dispatcher/speechd.sock

mkdir -p "$run/orca-prefs"
orca -u "$run/orca-prefs" --debug-file="$work/orca-debug.log" >"$work/orca.out" 2>&1 &
pids+=($!)
wait_for 300 test -s "$said" || fail "Orca said nothing on starting: $(tail -n 5 "$work/orca.out")"

"$python" "$here/orca_chromium.py" "$zip" --work "$work" --said "$said"
