#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts vantrello on Xvfb with openbox, then: checks the start window, opens
# the data dialog with Alt+W, types vehicle 1 (100 m, 10 m/s up), confirms with
# Alt+F, starts with Alt+S, lets it run, and ends with Alt+E. Screenshots of
# each stage are checked by check_shot.py and kept in the shots folder.
set -euo pipefail
program=$1
shots=$2
python=${3:-python3}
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
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1

"$program" >"$work/program.log" 2>&1 &
app=$!
pids+=($app)

fail() { echo "FAIL: $*" >&2; cat "$work/program.log" >&2; exit 1; }
window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^      Vantrello$' 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "the main window did not appear"

shot() { # name
  import -window root "$shots/$1.png"
  convert "$shots/$1.png" "$work/$1.ppm"
}
geometry() { # prints X Y W H of the main window's client area
  xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /^  Width/{w=$NF} /^  Height/{h=$NF} END{print x, y, w, h}'
}
key() { xdotool key --clearmodifiers "$@"; sleep 0.7; }

sleep 1.5
xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT || fail "the main window is not maximized"
shot start
"$python" "$here/check_shot.py" start "$work/start.ppm" $(geometry) || fail "start window"

# Wait for the title card to slide away (3.1 s after start).
sleep 2.5
key alt+w
# Focus is on "&fertig": Tab to the kind, the direction, then the start point.
key Tab
key Tab
key Tab
xdotool type --delay 80 "100"
key Tab
xdotool type --delay 80 "10"
shot dialog
key alt+f
shot confirmed
"$python" "$here/check_shot.py" confirmed "$work/confirmed.ppm" $(geometry) || fail "after confirming"

key alt+s
sleep 3
shot running
"$python" "$here/check_shot.py" running "$work/running.ppm" $(geometry) "$work/confirmed.ppm" || fail "during the run"

key alt+e
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && fail "Alt+E did not end the program"
wait "$app" && code=0 || code=$?
[ "$code" -eq 0 ] || fail "exit code $code"
echo "e2e keyboard road passed"
