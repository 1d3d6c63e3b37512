# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the Windows roads: the X server, openbox and the wine prefix are
# the Windows stage's (scripts/windows-tests.sh sets DISPLAY and WINEPREFIX);
# this adds what the Linux roads read back of the windows (x11_session.sh) and
# waits with deadlines fit for a first start of wine on a loaded machine.
# shellcheck shell=bash
: "${DISPLAY:?the Windows roads run in the Windows stage's X session}"
: "${WINEPREFIX:?the Windows roads run in the Windows stage's wine prefix}"
source "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/e2e/x11_session.sh"
deadline=${VANTRELLO_WINE_DEADLINE:-300}

# Evidence for a failure: the windows there are, the program's and wine's
# output.
fail() {
  echo "FAIL${fail_tag:+ ($fail_tag)}: $*" >&2
  echo "windows on the screen:" >&2
  xdotool search --onlyvisible --name . 2>/dev/null | while read -r id; do
    echo "  $(printf '0x%x' "$id") \"$(xdotool getwindowname "$id" 2>/dev/null)\"" >&2
  done
  [ -f "$work/program.log" ] && { echo "program and wine output (tail):" >&2; tail -40 "$work/program.log" >&2; }
  exit 1
}

# start_wine PROGRAM.exe [ARG...]: the program under wine, in the background.
start_wine() {
  wine "$@" >"$work/program.log" 2>&1 &
  app=$!
  session_pids+=($app)
}

# wait_for WHAT REGEX: the id of the first visible window so named, waiting
# up to the deadline.
wait_for() {
  local what=$1 regex=$2 id="" end=$((SECONDS + deadline))
  while [ $SECONDS -lt $end ]; do
    id=$(xdotool search --onlyvisible --name "$regex" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  fail "$what did not appear within $deadline s"
}

# visible REGEX / gone REGEX: a visible window so named, or none.
visible() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
gone() { ! visible "$1"; }

# wait_exit: sets $code to the program's exit code once it has ended (within
# the deadline); not in a subshell, which could not wait for it.
wait_exit() {
  local end=$((SECONDS + deadline))
  code=0
  while kill -0 "$app" 2>/dev/null; do
    [ $SECONDS -lt $end ] || fail "the program did not end within $deadline s"
    sleep 0.2
  done
  wait "$app" || code=$?
}

# activate ID: makes the window the active one and waits until it is (wine
# may take a moment, and xdotool's --sync can wait for ever under wine).
activate() {
  local end=$((SECONDS + deadline)) want
  want=$(printf '0x%x' "$1")
  while [ $SECONDS -lt $end ]; do
    xdotool windowactivate "$1" >/dev/null 2>&1 || true
    sleep 0.3
    xprop -root _NET_ACTIVE_WINDOW | grep -q "$want" && { sleep 0.3; return 0; }
  done
  fail "window $want did not become active within $deadline s"
}

# press_until ID KEYS CHECK...: KEYS pressed in window ID until CHECK holds.
# Under wine a key sent just after the window became active is now and then
# lost (wine takes the focus a moment later than the X server), so when
# nothing has happened after a while the window is activated and the key
# pressed again, up to the deadline; with press_again set, that command
# runs before each further press (say, a click on a bare spot of the window,
# which gives wine the focus when activating alone does not).
press_until() {
  local id=$1 keys=$2 end=$((SECONDS + deadline)) poll again=""
  shift 2
  while [ $SECONDS -lt $end ]; do
    "$@" >/dev/null 2>&1 && return 0
    activate "$id"
    [ -n "$again" ] && [ -n "${press_again:-}" ] && $press_again
    again=yes
    key "$keys"
    for poll in $(seq 50); do
      "$@" >/dev/null 2>&1 && return 0
      sleep 0.1
    done
    echo "windows: $keys had no effect yet in window $(printf '0x%x' "$id"), pressing it again"
  done
  return 1
}
