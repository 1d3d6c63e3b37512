# SPDX-License-Identifier: GPL-3.0-or-later
# What every road begins with, on Linux and under wine: strict mode, a work
# folder that goes at the end with every process the road started, one way to
# fail with the evidence there is, and one way to wait for a state.
# shellcheck shell=bash
# Sourced as a road's first command; $here is then the road's own folder.
# A road may set: $fail_tag, named in a failure; $fail_log_lines, how much of
# the program's output a failure shows (all of it when unset).
# Every wait polls for its state until $deadline seconds (120) have passed:
# a loaded two-core machine may take that long, an idle one returns at once.
set -euo pipefail
# shellcheck disable=SC2034 # for the roads
here=$(cd "$(dirname "$0")" && pwd)
# The road's own arguments, for a start of the road inside another command.
road_args=("$@")
deadline=${deadline:-120}

work=$(mktemp -d)
session_pids=()
app=""
session_cleanup() {
  local p
  for p in "${session_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${session_pids[@]}"; do stop_process "$p"; done
  rm -rf "$work"
}
# stop_process PID: until the process has ended. One signalled between its
# fork and its exec can miss the signal (bash's handler is still in place
# there): it is signalled again, and killed once five seconds have passed.
stop_process() {
  local end=$((SECONDS + 5)) state
  while state=$(cat "/proc/$1/stat" 2>/dev/null); do
    state=${state##*) }
    [ "${state%% *}" != Z ] || break
    if [ $SECONDS -ge $end ]; then
      kill -KILL "$1" 2>/dev/null || true
      break
    fi
    kill "$1" 2>/dev/null || true
    sleep 0.1
  done
  wait "$1" 2>/dev/null || true
}
trap session_cleanup EXIT

# note MESSAGE: to the road's standard error, also from inside a wait, which
# keeps its command's output to itself.
exec 9>&2
note() { echo "$*" >&9; }

# fail MESSAGE: ends the road with MESSAGE, the windows on the road's X
# display ($session_display) and the program's output.
fail() {
  note "FAIL${fail_tag:+ ($fail_tag)}: $*"
  if [ -n "${session_display:-}" ]; then
    note "windows on the screen:"
    DISPLAY=$session_display xdotool search --onlyvisible --name . 2>/dev/null | while read -r id; do
      note "  $(printf '0x%x' "$id") \"$(DISPLAY=$session_display xdotool getwindowname "$id" 2>/dev/null)\""
    done
  fi
  if [ -s "$work/program.log" ]; then
    note "the program's output:"
    tail -n "${fail_log_lines:-+1}" "$work/program.log" >&9
  fi
  exit 1
}

# until_true COMMAND...: retries the command until it succeeds or $deadline
# seconds have passed (`deadline=5 until_true ...` waits less).
until_true() {
  local end=$((SECONDS + deadline))
  until "$@" >/dev/null 2>&1; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.05
  done
}

# settled COMMAND...: until the command's output, read every 0.1 s or so, is
# the same five times in a row (a window the window manager still moves is
# not); prints it.
settled() {
  settled_last="" settled_same=0
  until_true steady "$@" || true
  echo "$settled_last"
}
steady() {
  local now
  now=$("$@" 2>/dev/null || true)
  if [ -n "$now" ] && [ "$now" = "$settled_last" ]; then
    settled_same=$((settled_same + 1))
  else
    settled_same=0
  fi
  settled_last=$now
  [ "$settled_same" -ge 5 ] || { sleep 0.1; return 1; }
}

# run_inside MARK COMMAND...: starts the road again inside COMMAND (a private
# session bus, a PID namespace of its own), once: the variable MARK tells the
# second start, which goes on from here.
run_inside() {
  local mark=$1
  shift
  [ -z "${!mark:-}" ] || return 0
  export "$mark=1"
  rm -rf "$work"
  exec "$@" "$0" "${road_args[@]}"
}
on_private_bus() { run_inside VANTRELLO_PRIVATE_BUS dbus-run-session --; }

# The program the road started ($app): ended, and its exit code, in $code.
ended() { ! kill -0 "$app" 2>/dev/null; }
# shellcheck disable=SC2034 # $code is the caller's
wait_exit() {
  until_true ended || fail "the program did not end within $deadline s"
  code=0
  wait "$app" || code=$?
}
