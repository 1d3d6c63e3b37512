#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A start while the session bus is stopped (it takes connections but never
# answers): the main window appears all the same, and standard error says
# that the program runs without the bus. Usage: stopped_bus_road.sh PROGRAM
# shellcheck source=SCRIPTDIR/../../scripts/lib/x-session.sh
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
program=$1
fail_tag="stopped bus road"

start_x
start_wm
dbus-daemon --session --fork --print-address=4 --print-pid=5 4>"$work/bus.address" 5>"$work/bus.pid" ||
  fail "no session bus"
bus=$(head -n1 "$work/bus.pid")
resume_bus() { kill -CONT "$bus" 2>/dev/null || true; kill "$bus" 2>/dev/null || true; }
trap 'resume_bus; session_cleanup' EXIT
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus.address")
export DBUS_SESSION_BUS_ADDRESS
kill -STOP "$bus"

start_program "$program" LANG=C.UTF-8
main_window >/dev/null
grep -qF "Sitzungsbus (D-Bus) antwortet nicht" "$work/program.log" || fail "nothing said of the bus"
grep -qF "session bus (D-Bus) does not answer" "$work/program.log" || fail "nothing said of the bus in English"
echo "stopped bus road passed"
