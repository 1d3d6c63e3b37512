#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts vantrello on Xvfb with openbox, then, through the X server's keyboard:
# opens the data dialog with Alt+W, types vehicle 1 (100 m, 10 m/s up),
# confirms with Alt+F, starts with Alt+S, sees the run go on, and ends with
# Alt+E. What each stage shows is checked in-process (tests/ui/WindowPicture);
# the screenshots are kept in the shots folder.
# until_true eval takes its test in single quotes, to expand it at each try.
# shellcheck disable=SC2016
# shellcheck source=SCRIPTDIR/../../scripts/lib/x-session.sh
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
program=$1
shots=$2
python=${3:-python3}
key_pause=0.7

start_x
start_wm
start_program "$program"
window=$(main_window)

until_true maximized "$window" || fail "the main window is not maximized"
settled client "$window" >/dev/null
shot start

open_dialog >/dev/null
# Focus is on "&fertig": Tab to the kind, the direction, then the start point.
key Tab
key Tab
key Tab
xdotool type --delay 80 "100"
key Tab
xdotool type --delay 80 "10"
shot dialog
key alt+f
until_true eval '! xdotool search --onlyvisible --name "^ \$" >/dev/null' || fail "Alt+F did not close the dialog"
shot confirmed

key alt+s
# shellcheck disable=SC2046
trace() { shot "$1" && "$python" "$here/check_shot.py" trace "$work/$1.ppm" $(client "$window"); }
until_true eval '[ "$(trace running-a)" -gt 0 ]' || fail "Alt+S started no run: no red curve"
a=$(trace running-a)
until_true eval '[ "$(trace running-b)" -gt "$a" ]' || fail "the run does not go on: the curve stays at column $a"

end_program "$window"
echo "e2e keyboard road passed"
