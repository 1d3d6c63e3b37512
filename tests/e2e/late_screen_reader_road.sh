#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A screen reader started after the program: the accessibility bus is there
# (as on most desktops) but no screen reader, the program starts, and only
# then does a screen reader come and say so, as Orca does, through the bus's
# status. The program must answer it as one started before: it is on the
# accessibility bus with its window, and its announcements reach it.
# Usage: late_screen_reader_road.sh PROGRAM
# shellcheck source=SCRIPTDIR/../../scripts/lib/x-session.sh
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
on_private_bus
program=$1
fail_tag="late screen reader road"
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON

status() { # NAME true|false: the bus's status property, as a screen reader sets it
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status "string:$1" "variant:boolean:$2" >/dev/null
}
start_screen_reader_desktop
status ScreenReaderEnabled false
status IsEnabled false
start_program "$program" LANG=C.UTF-8
main_window >/dev/null
status ScreenReaderEnabled true

PYTHONPATH=$here timeout 600 /usr/bin/python3 - <<'PY' || fail "the screen reader does not reach the program"
import subprocess
import pyatspi
from roadkit import fail, poll

def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)

def frame():
    for a in pyatspi.Registry.getDesktop(0):
        if a is not None and a.name == "vantrello":
            return next((n for n in walk(a) if n.getRoleName() == "frame" and n.name == "      Vantrello"), None)
    return None

main = poll(frame) or fail("the program is not on the accessibility bus")

def told():
    note = next((n for n in walk(main) if n.getRoleName() == "notification"), None)
    return note is not None and note.name == "Noch keine Werte festgelegt"

def ask():
    subprocess.run(["xdotool", "key", "--clearmodifiers", "o"], check=True)
    return poll(told, 5.0)

poll(ask) or fail("the key O was not told")
print("late screen reader road passed")
PY
