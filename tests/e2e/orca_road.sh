#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The main road as a blind pupil walks it with Orca, in German: Orca itself
# runs on Xvfb + openbox over a private accessibility bus, speaking through
# speech-dispatcher and espeak-ng into libao's null driver (without a sound
# card Orca stops after its second utterance otherwise). The road goes by
# keyboard only and checks what Orca said, from its debug output, against a
# table. Orca and everything of the road run in a PID namespace of their own:
# Orca refuses to start beside another Orca of the same user, and is never
# told to replace one, so a developer's own screen reader, or another road's,
# is left alone. Usage: orca_road.sh PROGRAM [TRANSCRIPT]; TRANSCRIPT keeps
# what was spoken. Needs the locale de_DE.UTF-8 (scripts/test generates it).
# shellcheck source=SCRIPTDIR/../../scripts/lib/x-session.sh
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
program=$1
transcript=${2:-}
fail_tag="Orca road"

if [ -z "${VANTRELLO_OWN_PIDS:-}" ]; then
  # As root a PID namespace is the system's to give; otherwise a user
  # namespace comes with it.
  for own in "unshare --pid --fork --mount-proc" "unshare --user --map-root-user --pid --fork --mount-proc"; do
    # shellcheck disable=SC2086 # the words of the command
    if $own true 2>/dev/null; then run_inside VANTRELLO_OWN_PIDS $own --; fi
  done
  fail "no PID namespace of its own (unshare)"
fi
on_private_bus
grep -qix de_DE.utf8 < <(locale -a) || fail "no locale de_DE.UTF-8"
export LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 LANGUAGE=de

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
deadline=60 until_true test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" || fail "speech-dispatcher did not start"

orca --debug-file="$work/orca.log" >"$work/orca.out" 2>&1 &
orca_pid=$!
session_pids+=("$orca_pid")
until_true grep -q "SPEECH OUTPUT" "$work/orca.log" || fail "Orca did not speak"

start_program "$program" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
main_window >/dev/null

# The road's table goes key by key: said TEXT waits until Orca has spoken a
# line holding TEXT since the last key was sent (what one key brings is not
# always spoken in the same order).
heard=0
spoken_lines() { grep "SPEECH OUTPUT" "$work/orca.log" || true; }
spoke() { grep -qF -- "$1" < <(spoken_lines | tail -n +"$((heard + 1))"); }
key() {
  heard=$(spoken_lines | wc -l)
  xdotool key --clearmodifiers "$@"
  sleep "$key_pause"
}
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
  until_true spoke "$1" && return 0
  transcribe
  cat "$work/said.txt" >&2
  fail "Orca did not say \"$1\""
}
# said_after_alt TEXT: a lone Alt until Orca says TEXT. Orca holds the
# program's keys until it has looked at them; on a busy machine Qt gives up
# waiting and the menu bar may miss the lone Alt. Each Alt turns the bar's
# keyboard use on or off, so one of the next ones turns it on; a loaded
# Orca gets time to answer first, or the next Alt would turn the bar off
# again while Orca is still saying that it came on.
alt_said() {
  key alt
  deadline=15 until_true spoke "$1"
}
said_after_alt() { until_true alt_said "$1" || said "$1"; }
# said_after_key TEXT KEY...: KEY until Orca says TEXT, Escape between the
# tries. On a busy machine an Alt+letter of the main window can reach the
# program as a lone Alt, the letter lost; Escape leaves the menu bar (or a
# menu that opened while Orca was slow to say so), and the key goes again.
# What an earlier try brought counts.
said_after_key() {
  local text=$1
  shift
  heard=$(spoken_lines | wc -l)
  for _ in 1 2 3; do
    xdotool key --clearmodifiers "$@"
    sleep "$key_pause"
    deadline=15 until_true spoke "$text" && return 0
    xdotool key --clearmodifiers Escape
    sleep "$key_pause"
  done
  said "$text"
}

key_pause=1
said "Korsimbra geschrieben von Olmvester Pirnhalde"
# The places before any values.
key o
said "Noch keine Werte festgelegt"
said_after_key "Daten der Fahrzeuge" alt+w
said "Festlegung der Bewegungsgrößen: Daten von Fahrzeug 1:"
key Tab Tab Tab
said "Startpunkt in m"
said "0 bis 1000, Schritt 10"
key 5
key Tab
said "Anfangsgeschwindigkeit in m/s"
key ctrl+a 5 0 0
# The other vehicle, through the dialog's menu: every arrow is answered, the
# spacer too, and the focus is back in the field afterwards.
said_after_alt "Daten für Fahrzeug 1"
key Right
said "leer"
key Right
said "Daten für Fahrzeug 2"
key Return
said "Daten von Fahrzeug 2:"
key ctrl+a 1 0 0
key alt+f
said "Werte übernommen. Fahrzeug 1, rot: gleichförmig, nach oben, Startpunkt 5 m, Anfangsgeschwindigkeit 500 m/s, Beschleunigung 0 m/s². Fahrzeug 2, blau: gleichförmig, nach oben, Startpunkt 0 m, Anfangsgeschwindigkeit 100 m/s, Beschleunigung 0 m/s²."
# Orca answers the program's key events late, so xdotool's Alt+F can reach
# the program as a lone Alt and an F: the main window's menu bar may take the
# keyboard then. Escape gives it back.
key Escape
key o
said "Fahrzeug 1, rot: 5 m; Fahrzeug 2, blau: 0 m"
# A check item of "Fahrzeugwahl" tells its new mark, and the focus is back on
# the window once the menu closes.
said_after_key "Fahrzeug 1" alt+f
key Return
said "Vantrello Rahmen"
said "Fahrzeug 1: nicht gewählt"
said_after_key "Fahrzeug 1" alt+f
key Return
said "Fahrzeug 1: gewählt"
said_after_key "Lauf gestartet" alt+s
# As with Alt+F above: Escape gives the keyboard back.
key Escape
key space
said "Lauf angehalten bei "
key o
said "Fahrzeug 1, rot: oberhalb der Strecke; Fahrzeug 2, blau: "
key space
said "Lauf fortgesetzt"
said "Lauf beendet nach "
key o
said "Fahrzeug 1, rot: oberhalb der Strecke; Fahrzeug 2, blau: oberhalb der Strecke"

transcribe
if grep -qiE "separator|Trennlinie" "$work/said.txt"; then fail "Orca read the menu's spacer as a line"; fi
# Nothing on standard error, with a screen reader listening.
if [ -s "$work/program.log" ]; then fail "the program wrote to standard error"; fi
echo "Orca road passed"
