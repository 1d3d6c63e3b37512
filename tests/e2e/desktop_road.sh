#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts vantrello on Xvfb with openbox under a light or a dark desktop theme
# (a KDE colour scheme in kdeglobals, which Qt's own KDE platform theme reads
# on a KDE desktop), then tries what depends on a real window system: double
# clicks on the title bar that restore and maximize the window, Enter that
# closes the warning box, and real double-clicks on the diagram during a run.
# The colours under a theme, the diagram after maximizing and the warning
# box's place are checked in-process (tests/ui, tests/window).
# usage: desktop_road.sh PROGRAM SHOTS [PYTHON] [light|dark]
# until_true eval takes its test in single quotes, to expand it at each try.
# shellcheck disable=SC2016
# shellcheck source=SCRIPTDIR/../../scripts/lib/x-session.sh
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
program=$1
shots=$2
python=${3:-python3}
theme=${4:-light}
shot_prefix=$theme-
fail_tag=$theme
key_pause=0.6

start_x
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE
start_wm

if [ "$theme" = dark ]; then
  # Breeze Dark's colours, as a KDE desktop writes them.
  mkdir -p "$work/config"
  cat >"$work/config/kdeglobals" <<'COLOURS'
[General]
ColorScheme=BreezeDark

[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241

[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=239,240,241

[Colors:Tooltip]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241

[Colors:View]
BackgroundNormal=35,38,41
ForegroundNormal=239,240,241

[Colors:Window]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
COLOURS
  export XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 XDG_CONFIG_HOME="$work/config"
fi

start_program "$program"
window=$(main_window)

check() { "$python" "$here/check_shot.py" "$@"; }

settled client "$window" >/dev/null
shot start

# A double-click on the title bar toggles maximizing in openbox.
toggle_maximized() {
  local x y w h top
  read -r x y w h < <(client "$window")
  read -r _ _ top _ < <(extents "$window") || top=20
  xdotool mousemove $((x + w / 2)) $((y - top / 2))
  sleep 0.2
  xdotool click --repeat 2 --delay 80 1
}

# Restored, the first confirm with the dialog's values (vehicle 1 at 0 m,
# 10 m/s up) makes the drawing surfaces; then the window is maximized again.
toggle_maximized
until_true eval '! maximized "$window"' || fail "a double-click on the title bar did not restore the window"
settled frame "$window" >/dev/null
open_dialog >/dev/null
key alt+f
shot confirmed
toggle_maximized
until_true maximized "$window" || fail "a double-click on the title bar did not maximize the window"
settled frame "$window" >/dev/null

# Both vehicles unchecked, then Start: the warning box.
key alt+f
key Return
key alt+f
key Down
key Return
xdotool key --clearmodifiers alt+s
box=$(wait_window '^Warnung$') || fail "no warning box after Start without a vehicle"
until_true active_is "$box" || fail "the warning box is not active"
shot warning
key Return
until_true eval '! visible_window "^Warnung$"' || fail "Enter did not close the warning box"

# Vehicle 1 checked again and started; then double-clicks on the diagram.
key alt+f
key Return
key alt+s
read -r x y w h < <(client "$window")
xdotool mousemove $((x + w * 2 / 3)) $((y + h / 3))
sleep 0.2
trace() { # name: prints the rightmost column of the red curve
  shot "$1"
  check trace "$work/$1.ppm" "$x" "$y" "$w" "$h"
}
double_click() { xdotool click --repeat 2 --delay 80 "$1"; sleep 0.4; }

until_true eval '[ "$(trace started)" -gt 0 ]' || fail "no red curve after Start"
# How long the running curve takes to go on by ten columns on this machine.
# shellcheck disable=SC2034 # read inside the eval below
from=$(trace started)
t0=$(date +%s%N)
until_true eval '[ "$(trace started)" -ge $((from + 10)) ]' || fail "the run does not go on after Start"
ten_columns_ns=$(($(date +%s%N) - t0))
double_click 1
# Paused once the curve stands still. Then it is watched for as long as the
# running curve took to go on by ten columns, twice over: running, it would
# have moved on in that time.
a=$(settled trace paused-a)
[ "$a" -gt 0 ] || fail "no red curve before the double-click"
# A curve that stood still only at the diagram's right edge was never paused.
[ "$a" -lt $((x + w - 40)) ] || fail "a double-click did not pause the run: the curve ran on to column $a"
watch=$(((ten_columns_ns * 2 + 999999999) / 1000000000))
end=$((SECONDS + watch))
while [ $SECONDS -le $end ]; do
  b=$(trace paused-b)
  [ "$a" -eq "$b" ] || fail "a double-click did not pause the run: the curve went on from column $a to $b"
done

double_click 1
a=$(trace resumed-a)
until_true eval '[ "$(trace resumed-b)" -gt "$a" ]' || { b=$(trace resumed-b); fail "a second double-click did not resume the run (curve at column $a, then $b)"; }

double_click 3
a=$(trace right-a)
until_true eval '[ "$(trace right-b)" -gt "$a" ]' || { b=$(trace right-b); fail "a double-click of the right button paused the run"; }

end_program "$window"
echo "e2e desktop road ($theme) passed"
