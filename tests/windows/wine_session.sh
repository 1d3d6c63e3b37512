# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the Windows roads: the X server, openbox and the wine prefix are
# the Windows stage's (scripts/windows-tests.sh sets DISPLAY and WINEPREFIX);
# the road kit and what the Linux roads read back of the windows come from
# scripts/lib/x-session.sh, with deadlines fit for a first start of wine on a
# loaded machine.
# shellcheck shell=bash
# shellcheck source=SCRIPTDIR/../../scripts/lib/x-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib/x-session.sh"
: "${DISPLAY:?the Windows roads run in the X session of the Windows stage}"
: "${WINEPREFIX:?the Windows roads run in the wine prefix of the Windows stage}"
deadline=${VANTRELLO_WINE_DEADLINE:-300}
# A failure shows the windows on the stage's screen and the tail of the
# program's and wine's output.
session_display=$DISPLAY
fail_log_lines=40

# start_wine PROGRAM.exe [ARG...]: the program under wine, in the background.
start_wine() {
  wine "$@" >"$work/program.log" 2>&1 &
  app=$!
  session_pids+=("$app")
}

# windows_path PATH: a Linux path as the Windows programs see it, on Z:.
windows_path() { local p="Z:$1"; echo "${p//\//\\}"; }

# activate ID: makes the window the active one and waits until it is (wine
# may take a moment, and xdotool's --sync can wait for ever under wine).
activated() {
  xdotool windowactivate "$1" >/dev/null 2>&1 || true
  sleep 0.3
  active_is "$1"
}
activate() {
  until_true activated "$1" || fail "window $(printf '0x%x' "$1") did not become active within $deadline s"
  sleep 0.3
}

# press_until ID KEYS CHECK...: KEYS pressed in window ID until CHECK holds.
# Under wine a key sent just after the window became active is now and then
# lost (wine takes the focus a moment later than the X server), so when
# nothing has happened after a while the window is activated and the key
# pressed again, up to the deadline; with press_again set, that command
# runs before each further press (say, a click on a bare spot of the window,
# which gives wine the focus when activating alone does not).
press_until() {
  local id=$1 keys=$2
  shift 2
  pressed=""
  "$@" >/dev/null 2>&1 || until_true press_once "$id" "$keys" "$@"
}
press_once() {
  local id=$1 keys=$2
  shift 2
  if [ -n "$pressed" ]; then
    note "windows: $keys had no effect yet in window $(printf '0x%x' "$id"), pressing it again"
  fi
  activate "$id"
  [ -n "$pressed" ] && [ -n "${press_again:-}" ] && $press_again
  pressed=yes
  key "$keys"
  deadline=5 until_true "$@"
}
