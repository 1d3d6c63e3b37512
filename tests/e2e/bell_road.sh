#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A beep of the program rings the X server's bell, once per beep. xkbevd
# hears the bells through XKB; a bell named "bereit", rung by xkbbell, marks
# how far it has heard.
# Usage: bell_road.sh BELL_PROBE
# shellcheck source=SCRIPTDIR/../../scripts/lib/x-session.sh
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
probe=$1

start_x
cat >"$work/xkbevd.cf" <<CFG
Bell(bereit) shell "echo >> $work/marks"
Bell() shell "echo >> $work/bells"
CFG
touch "$work/marks" "$work/bells"
xkbevd -cfg "$work/xkbevd.cf" >"$work/xkbevd.log" 2>&1 &
session_pids+=($!)
lines() { wc -l <"$1"; }
# mark: rings "bereit" until xkbevd has heard one more of it; every bell rung
# before has been heard by then.
mark() {
  local before
  before=$(lines "$work/marks")
  until_true eval "xkbbell bereit && [ \$(lines '$work/marks') -gt $before ]" || fail "xkbevd hears no bell"
}
mark
before=$(lines "$work/bells")
QT_QPA_PLATFORM=xcb "$probe" 3 2>"$work/program.log" || fail "the probe failed"
until_true eval "[ \$(lines '$work/bells') -ge $((before + 3)) ]" || fail "$(($(lines "$work/bells") - before)) of 3 beeps rang the bell"
mark
rang=$(($(lines "$work/bells") - before))
[ "$rang" = 3 ] || fail "3 beeps rang the bell $rang times"
echo "3 beeps, 3 bells"
