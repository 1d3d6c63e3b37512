#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts vantrello on Xvfb with openbox, then: checks the start window, opens
# the data dialog with Alt+W, types vehicle 1 (100 m, 10 m/s up), confirms with
# Alt+F, starts with Alt+S, lets it run, and ends with Alt+E. Screenshots of
# each stage are checked by check_shot.py and kept in the shots folder.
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
# shellcheck disable=SC2046
until_shot start "$python" "$here/check_shot.py" start "$work/start.ppm" $(client "$window") || fail "start window"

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
# Confirmed once the title card (3.1 s after the start) has slid away.
# shellcheck disable=SC2046
until_shot confirmed "$python" "$here/check_shot.py" confirmed "$work/confirmed.ppm" $(client "$window") ||
  fail "after confirming"

key alt+s
# shellcheck disable=SC2046
until_shot running "$python" "$here/check_shot.py" running "$work/running.ppm" $(client "$window") "$work/confirmed.ppm" ||
  fail "during the run"

end_program "$window"
echo "e2e keyboard road passed"
