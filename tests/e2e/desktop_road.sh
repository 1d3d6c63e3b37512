#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts vantrello on Xvfb with openbox under a light or a dark desktop theme
# (a KDE colour scheme in kdeglobals, which Qt's own KDE platform theme reads
# on a KDE desktop), then tries what depends on a real window system: the
# program's colours under that theme, a diagram first drawn in the restored
# window and then maximized, the warning box centred on the screen with its
# frame, and real double-clicks on the diagram during a run.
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

check() { "$python" "$here/check_desktop.py" "$@"; }

settled client "$window" >/dev/null
# The title card after the start; it slides away 3.1 s after it.
# shellcheck disable=SC2046
until_shot start check card "$work/start.ppm" $(client "$window") || fail "the title card at start"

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
# shellcheck disable=SC2046
until_shot confirmed check colours "$work/confirmed.ppm" $(client "$window") || fail "the colours after confirming"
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
# The frame's centre, doubled, against the screen's (1280 x 1024), doubled;
# the box may settle at its place a moment after it appears.
centred() {
  local fx fy fw fh
  read -r fx fy fw fh < <(frame "$box") || return 1
  local dx=$((2 * fx + fw - 1280)) dy=$((2 * fy + fh - 1024))
  [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]
}
until_true centred || true
shot warning
frame "$box" >/dev/null || fail "openbox reported no frame extents for the warning box"
centred || fail "the warning box's frame $(frame "$box") is not centred on the screen"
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
double_click 1
# Paused once the curve stands still; it must then stay so for a second.
a=$(settled trace paused-a)
check frame "$work/paused-a.ppm" "$x" "$y" "$w" "$h" || fail "the diagram drawn at Start in the maximized window"
sleep 1 # watching the paused run for a second, not waiting for a state
b=$(trace paused-b)
[ "$a" -gt 0 ] || fail "no red curve before the double-click"
[ "$a" -eq "$b" ] || fail "a double-click did not pause the run: the curve went on from column $a to $b"

double_click 1
a=$(trace resumed-a)
until_true eval '[ "$(trace resumed-b)" -gt "$a" ]' || { b=$(trace resumed-b); fail "a second double-click did not resume the run (curve at column $a, then $b)"; }

double_click 3
a=$(trace right-a)
until_true eval '[ "$(trace right-b)" -gt "$a" ]' || { b=$(trace right-b); fail "a double-click of the right button paused the run"; }

end_program "$window"
echo "e2e desktop road ($theme) passed"
