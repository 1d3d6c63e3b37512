#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts vantrello on Xvfb with openbox and checks what the desktop reads off
# its main window: the window class the desktop entry's StartupWMClass names,
# and an icon.
set -euo pipefail
program=$1
desktop=$2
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
pids+=($!)
fail() { echo "FAIL: $*" >&2; cat "$work/program.log" >&2; exit 1; }
window=""
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --name '^      Vantrello$' 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "the main window did not appear"

wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
xprop -id "$window" WM_CLASS >"$work/class"
grep -q -F "\"$wm_class\"" "$work/class" || fail "window class $(cat "$work/class") is not StartupWMClass=$wm_class"
xprop -id "$window" -notype _NET_WM_ICON >"$work/icon"
grep -q 'Icon (' "$work/icon" || fail "the window has no icon: $(head -c 200 "$work/icon")"
echo "identity ok: $(cat "$work/class")"
