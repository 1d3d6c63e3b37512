#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts vantrello on Xvfb with openbox under a light or a dark desktop theme
# (a KDE colour scheme in kdeglobals, which Qt's own KDE platform theme reads
# on a KDE desktop), then tries what depends on a real window system: the
# program's colours under that theme, a diagram first drawn in the restored
# window and then maximized, the warning box centred on the screen with its
# frame, and real double-clicks on the diagram during a run.
# usage: desktop_road.sh PROGRAM SHOTS [PYTHON] [light|dark]
set -euo pipefail
program=$1
shots=$2
python=${3:-python3}
theme=${4:-light}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$shots"
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1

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

"$program" >"$work/program.log" 2>&1 &
app=$!
pids+=($app)

fail() { echo "FAIL ($theme): $*" >&2; cat "$work/program.log" >&2; exit 1; }
window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^      Vantrello$' 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "the main window did not appear"

shot() { # name
  import -window root "$shots/$theme-$1.png"
  convert "$shots/$theme-$1.png" "$work/$1.ppm"
}
geometry() { # prints X Y W H of a window's client area (the main window's by default)
  xwininfo -id "${1:-$window}" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /^  Width/{w=$NF} /^  Height/{h=$NF} END{print x, y, w, h}'
}
key() { xdotool key --clearmodifiers "$@"; sleep 0.6; }
check() { "$python" "$here/check_desktop.py" "$@"; }

# The title card, 1.2 s after the start; it slides away 3.1 s after it.
sleep 1.2
shot start
check card "$work/start.ppm" $(geometry) || fail "the title card at start"
sleep 2.4

maximized() { xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT; }
# A double-click on the title bar toggles maximizing in openbox.
toggle_maximized() {
  local x y w h top
  read -r x y w h < <(geometry)
  top=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d , | awk '{print $3}')
  xdotool mousemove $((x + w / 2)) $((y - ${top:-20} / 2))
  sleep 0.2
  xdotool click --repeat 2 --delay 80 1
}

# Restored, the first confirm with the dialog's values (vehicle 1 at 0 m,
# 10 m/s up) makes the drawing surfaces; then the window is maximized again.
toggle_maximized
for _ in $(seq 30); do maximized || break; sleep 0.1; done
maximized && fail "a double-click on the title bar did not restore the window"
sleep 0.5
key alt+w
key alt+f
shot confirmed
check colours "$work/confirmed.ppm" $(geometry) || fail "the colours after confirming"
toggle_maximized
for _ in $(seq 30); do maximized && break; sleep 0.1; done
maximized || fail "a double-click on the title bar did not maximize the window"
sleep 0.5

# Both vehicles unchecked, then Start: the warning box.
key alt+f
key Return
key alt+f
key Down
key Return
xdotool key --clearmodifiers alt+s
box=""
for _ in $(seq 50); do
  box=$(xdotool search --onlyvisible --name '^Warnung$' 2>/dev/null | head -n1 || true)
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "no warning box after Start without a vehicle"
# The frame's centre, doubled, against the screen's (1280 x 1024), doubled;
# the box may settle at its place a moment after it appears.
centred=""
for _ in $(seq 20); do
  sleep 0.15
  read -r bx by bw bh < <(geometry "$box")
  extents=$(xprop -id "$box" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ,)
  read -r el er et eb <<<"${extents:-x x x x}"
  [[ "$eb" =~ ^[0-9]+$ ]] || continue
  fx=$((bx - el)) fy=$((by - et)) fw=$((bw + el + er)) fh=$((bh + et + eb))
  dx=$((2 * fx + fw - 1280)) dy=$((2 * fy + fh - 1024))
  if [ "${dx#-}" -le 2 ] && [ "${dy#-}" -le 2 ]; then centred=yes; break; fi
done
shot warning
[[ "${eb:-}" =~ ^[0-9]+$ ]] || fail "openbox reported no frame extents for the warning box"
[ -n "$centred" ] || fail "the warning box's frame ${fw}x${fh} at ($fx, $fy) is not centred on the screen"
key Return
xdotool search --onlyvisible --name '^Warnung$' >/dev/null 2>&1 && fail "Enter did not close the warning box"

# Vehicle 1 checked again and started; then double-clicks on the diagram.
key alt+f
key Return
key alt+s
sleep 1.5
read -r x y w h < <(geometry)
xdotool mousemove $((x + w * 2 / 3)) $((y + h / 3))
sleep 0.2
trace() { # name: prints the rightmost column of the red curve
  shot "$1"
  check trace "$work/$1.ppm" "$x" "$y" "$w" "$h"
}
double_click() { xdotool click --repeat 2 --delay 80 "$1"; sleep 0.4; }

double_click 1
a=$(trace paused-a)
check frame "$work/paused-a.ppm" "$x" "$y" "$w" "$h" || fail "the diagram drawn at Start in the maximized window"
sleep 1
b=$(trace paused-b)
[ "$a" -gt 0 ] || fail "no red curve before the double-click"
[ "$a" -eq "$b" ] || fail "a double-click did not pause the run: the curve went on from column $a to $b"

double_click 1
a=$(trace resumed-a)
sleep 1
b=$(trace resumed-b)
[ "$b" -gt "$a" ] || fail "a second double-click did not resume the run (curve at column $a, then $b)"

double_click 3
a=$(trace right-a)
sleep 1
b=$(trace right-b)
[ "$b" -gt "$a" ] || fail "a double-click of the right button paused the run"

key alt+e
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "Alt+E did not end the program"
wait "$app" && code=0 || code=$?
[ "$code" -eq 0 ] || fail "exit code $code"
echo "e2e desktop road ($theme) passed"
