# Sourced by the screen-reader tests: a private desktop session for Orca or
# an AT-SPI client. An X server, a session bus, the AT-SPI bus with
# accessibility switched on, optionally a window manager, a speech server
# that writes down what it is given, and Orca, each ended by its id.
# Needs wait_for (shell/tests/e2e/lib.sh), which the callers source first.
# The caller sets reader_tag, the prefix of its messages.
source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"

reader_pids=()   # in the order started; ended in reverse
reader_run=      # the session's private runtime directory, removed at the end
reader_address=  # the AT-SPI bus, once it is up

# reader_need TOOL...: the AT-SPI bus launcher (reader_launcher) and the
# given commands, or exit 1 naming what is missing.
reader_need() {
    local p tool
    reader_launcher=
    for p in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
        [[ -x $p ]] && reader_launcher=$p && break
    done
    [[ -n $reader_launcher ]] ||
        { echo "$reader_tag: at-spi-bus-launcher is not installed (at-spi2-core)" >&2; exit 1; }
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "$reader_tag: $tool is not installed" >&2; exit 1; }
    done
}

# reader_need_orca: exit 77 (skipped) without Orca.
reader_need_orca() {
    command -v orca >/dev/null || { echo "$reader_tag: SKIPPED: orca is not installed" >&2; exit 77; }
}

# reader_need_generic: the folder of speech-dispatcher's generic module
# (reader_modules), or exit 1.
reader_need_generic() {
    local p
    reader_modules=
    for p in /usr/lib/speech-dispatcher-modules/sd_generic /usr/lib/*/speech-dispatcher-modules/sd_generic; do
        [[ -x $p ]] && reader_modules=${p%/*} && break
    done
    [[ -n $reader_modules ]] ||
        { echo "$reader_tag: speech-dispatcher's sd_generic module is missing" >&2; exit 1; }
}

# reader_orca_turn SECONDS: one Orca at a time on the machine, under
# /tmp/varnokt-orca.lock, waited for up to SECONDS (exit 1 after). A caller
# that holds it already (`flock LOCK ctest ...`, or a script that took it on
# a descriptor) has passed that open descriptor down to us, as flock(1) and
# ctest do: then the lock is ours, and flock on a descriptor of our own
# would wait for ourselves. So it is taken only when none of our open
# descriptors is the lock file, which needs no search of /proc/locks for a
# holder among our ancestors. Then exit 77 (skipped) while another Orca runs
# for this user: Orca refuses to start beside it, and --replace would end
# what is not ours.
reader_orca_turn() {
    local lock=/tmp/varnokt-orca.lock fd held= lock_fd
    for fd in /proc/$$/fd/*; do
        [[ $fd -ef $lock ]] && held=1
    done
    if [[ -z $held ]]; then
        exec {lock_fd}>>"$lock"
        flock -w "$1" "$lock_fd" ||
            { echo "$reader_tag: waited $(($1 / 60)) minutes for $lock" >&2; exit 1; }
    fi
    if pgrep -u "$(id -u)" -x orca >/dev/null; then
        echo "$reader_tag: SKIPPED: another Orca runs for this user, so Orca cannot start here" >&2
        exit 77
    fi
}

# reader_end_tree PID: a process and everything it started, by their ids,
# children first; each child is given a moment to be reaped by its parent
# before the parent goes.
reader_end_tree() {
    local pid=$1 child
    for child in $(ps -o pid= --ppid "$pid" 2>/dev/null || true); do
        reader_end_tree "$child"
        for _ in $(seq 20); do
            ps -p "$child" >/dev/null 2>&1 || break
            sleep 0.1
        done
    done
    kill "$pid" 2>/dev/null || true
}

# reader_cleanup: the trap on EXIT. Ends the session's processes, last
# started first, and removes the runtime directory.
reader_cleanup() {
    local i pid registry
    # The bus starts the registry on demand and lets go of it: it is no
    # child of anything here, so it is looked up by its name on the bus.
    if [[ -n $reader_address ]]; then
        registry=$(timeout 5 dbus-send --address="$reader_address" --print-reply=literal \
            --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetConnectionUnixProcessID \
            string:org.a11y.atspi.Registry 2>/dev/null | awk '{print $2}') || true
        [[ $registry =~ ^[0-9]+$ ]] && kill "$registry" 2>/dev/null || true
    fi
    for ((i = ${#reader_pids[@]} - 1; i >= 0; i--)); do
        reader_end_tree "${reader_pids[i]}"
    done
    for pid in "${reader_pids[@]}"; do
        wait "$pid" 2>/dev/null || true
    done
    if [[ -n $reader_run ]]; then rm -rf "$reader_run"; fi
}

# reader_begin: the runtime directory (reader_run, only ours to read) and
# the cleanup on exit.
reader_begin() {
    reader_run=$(mktemp -d)
    chmod 700 "$reader_run"
    trap reader_cleanup EXIT
}

# reader_session LOGS SCREEN [openbox]: Xvfb with one SCREEN
# (WIDTHxHEIGHTxDEPTH), a home and the XDG folders in reader_run, the
# session bus, openbox if asked, and the AT-SPI bus with accessibility
# switched on the way a desktop does it. Logs go to LOGS. On failure `why`
# says what did not start.
reader_session() {
    local logs=$1 screen=$2 wm=${3:-}
    xvfb_start "$logs" "$screen" || { why="no X server"; return 1; }
    reader_pids+=("$xvfb_pid")
    # Nothing of the caller's own session may reach this one.
    unset WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS SPEECHD_ADDRESS
    export XDG_RUNTIME_DIR=$reader_run HOME=$reader_run/home XDG_CONFIG_HOME=$reader_run/home/.config
    export XDG_DATA_HOME=$reader_run/home/.local/share XDG_CACHE_HOME=$reader_run/home/.cache
    export GSETTINGS_BACKEND=memory
    mkdir -p "$HOME"

    dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$reader_run/bus" >"$logs/dbus.log" 2>&1 &
    reader_pids+=($!)
    wait_for 100 test -s "$reader_run/bus" ||
        { why="the session bus did not start: $(cat "$logs/dbus.log")"; return 1; }
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$reader_run/bus")
    export DBUS_SESSION_BUS_ADDRESS

    if [[ $wm == openbox ]]; then
        openbox >"$logs/openbox.log" 2>&1 &
        reader_pids+=($!)
    fi

    "$reader_launcher" --launch-immediately >"$logs/launcher.log" 2>&1 &
    reader_pids+=($!)
    wait_for 100 reader_a11y_bus ||
        { why="the AT-SPI bus did not start: $(cat "$logs/launcher.log")"; return 1; }
    reader_address=$(reader_a11y_bus | tr -d ' ')
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
        string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
}

# The AT-SPI bus's address, from the session bus.
reader_a11y_bus() {
    dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress
}

# reader_speech LOGS SAID [LANGUAGE]: a speech-dispatcher of our own, for
# this session only (SPEECHD_ADDRESS), with one output module, the generic
# one, that writes each text it is to say as a line of SAID (emptied first),
# its audio into libao's null device. LANGUAGE is its default language. Its
# logs go to LOGS. On failure `why` says so, with its logs.
reader_speech() {
    local logs=$1 said=$2 language=${3:-} conf=$reader_run/speechd lang
    : >"$said"
    mkdir -p "$conf/modules" "$logs/speechd-log"
    {
        echo "LogLevel 3"
        echo "LogDir \"$logs/speechd-log\""
        [[ -z $language ]] || echo "DefaultLanguage \"$language\""
        echo 'AudioOutputMethod "libao"'
        echo 'AddModule "record" "sd_generic" "record.conf"'
        echo 'DefaultModule record'
    } >"$conf/speechd.conf"
    {
        # The module puts the text for $DATA, its own single quotes escaped.
        echo "GenericExecuteSynth \"printf '%s\\\\n' '\$DATA' >>$said\""
        for lang in en en-us en-US en-gb ru C; do echo "GenericLanguage \"$lang\" \"${lang%%-*}\" \"utf-8\""; done
        echo 'AddVoice "en" "MALE1" "en"'
        echo 'AddVoice "ru" "MALE1" "ru"'
    } >"$conf/modules/record.conf"
    echo "default_driver=null" >"$HOME/.libao"
    speech-dispatcher -s -t 0 -C "$conf" -m "$reader_modules" -c unix_socket -S "$reader_run/speechd.sock" \
        >"$logs/speechd.out" 2>&1 &
    reader_pids+=($!)
    wait_for 100 test -S "$reader_run/speechd.sock" ||
        { why="speech-dispatcher did not start: $(cat "$logs/speechd.out" "$logs"/speechd-log/* 2>/dev/null)"; return 1; }
    export SPEECHD_ADDRESS=unix_socket:$reader_run/speechd.sock
}

# reader_orca LOGS [OPTION...]: Orca with the given options, its preferences
# in reader_run, its debug log in LOGS/orca-debug.log (reader_orca_log) and
# its output in LOGS/orca.out. orca_pid holds its id.
reader_orca() {
    local logs=$1
    shift
    reader_orca_log=$logs/orca-debug.log
    mkdir -p "$reader_run/orca-prefs"
    orca "$@" -u "$reader_run/orca-prefs" --debug-file="$reader_orca_log" >"$logs/orca.out" 2>&1 &
    reader_pids+=($!)
    orca_pid=$!
}
