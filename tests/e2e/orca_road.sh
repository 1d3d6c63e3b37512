#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The main road as a blind pupil walks it with Orca: Orca itself runs on
# Xvfb + openbox over a private accessibility bus, speaking through
# speech-dispatcher and espeak-ng into libao's null driver (without a sound
# card Orca stops after its second utterance otherwise). The road goes by
# keyboard only and checks what Orca said, from its debug output, against a
# table. Usage: orca_road.sh PROGRAM [TRANSCRIPT]; TRANSCRIPT keeps what was
# spoken.
set -euo pipefail
program=$1
transcript=${2:-}
here=$(cd "$(dirname "$0")" && pwd)

if [ -z "${VANTRELLO_PRIVATE_BUS:-}" ]; then
  VANTRELLO_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@"
fi

source "$here/x11_session.sh"
fail_tag="Orca road"

# Orca's and speech-dispatcher's settings live in the session's own folder.
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_RUNTIME_DIR="$work/run"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
echo "default_driver=null" >"$HOME/.libao"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'CONF'
AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "de"
LogLevel 3
CONF

# Orca writes its debug file through an 8 KB buffer and never flushes it:
# once Orca falls silent, its last lines (what it said) stay in the buffer, so
# the road would wait for speech that has long been spoken. Each line goes out
# at once instead.
mkdir -p "$XDG_DATA_HOME/orca"
cat >"$XDG_DATA_HOME/orca/orca-customizations.py" <<'PY'
from orca import debug
if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
PY

start_screen_reader_desktop

# Speech-dispatcher runs for the whole road (no idle timeout), so Orca never
# waits for one to be spawned or finds one that has just timed out. It runs
# in the foreground, so the session ends it with the road.
speech-dispatcher --run-single -t 0 -L "$work/speechd" >"$work/speechd.out" 2>&1 &
session_pids+=($!)
until_true 60 test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" || fail "speech-dispatcher did not start"

orca --replace --debug-file="$work/orca.log" >"$work/orca.out" 2>&1 &
orca_pid=$!
session_pids+=($orca_pid)
until_true 120 grep -q "SPEECH OUTPUT" "$work/orca.log" || fail "Orca did not speak"

start_program "$program" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8
main=$(main_window)

# said TEXT: waits until Orca has spoken a line holding TEXT.
spoke() { grep "SPEECH OUTPUT" "$work/orca.log" | grep -qF -- "$1"; }
# ORCA_LOGS, when set, names a folder that keeps Orca's, speech-dispatcher's
# and the program's logs for a look afterwards.
keep_logs() {
  if [ -n "${ORCA_LOGS:-}" ]; then
    mkdir -p "$ORCA_LOGS"
    cp -r "$work"/*.log "$work"/*.out "$work/speechd" "$ORCA_LOGS"/ 2>/dev/null || true
  fi
}
transcribe() {
  keep_logs
  grep "SPEECH OUTPUT" "$work/orca.log" | sed "s/^[0-9:.]* - SPEECH OUTPUT: //; s/{'established'.*//" >"$work/said.txt"
  if [ -n "$transcript" ]; then cp "$work/said.txt" "$transcript"; fi
}
said() {
  until_true 120 spoke "$1" && return 0
  transcribe
  cat "$work/said.txt" >&2
  fail "Orca did not say \"$1\""
}

key_pause=1
said "Korsimbra geschrieben von Olmvester Pirnhalde"
key alt+w
said "Daten der Fahrzeuge"
said "Festlegung der Bewegungsgrößen: Daten von Fahrzeug 1:"
key Tab Tab Tab
said "Startpunkt in m"
said "0 bis 1000, Schritt 10"
key 5
key Tab
said "Anfangsgeschwindigkeit in m/s"
key ctrl+a 5 0 0
# The other vehicle, through the dialog's menu.
key alt Right Right Return
said "Daten von Fahrzeug 2:"
key ctrl+a 1 0 0
key alt+f
key alt+s
said "Lauf gestartet"
# Orca answers the program's key events late, so xdotool's Alt+S reaches the
# program as a lone Alt and an S: the menu bar keeps the keyboard after
# starting, and a space would go to it. Escape gives the keyboard back.
key Escape
key space
said "Lauf angehalten bei "
key space
said "Lauf fortgesetzt"
said "Lauf beendet nach "

transcribe
# The spacer of the dialog's menu says nothing.
if grep -qiE "separator|Trennlinie" "$work/said.txt"; then fail "Orca read the menu's spacer"; fi
echo "Orca road passed"
