#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts vantrello on Xvfb with openbox, a German keyboard layout and a private
# accessibility bus, then screen_reader_check.py types into the data dialog as
# a German user would and reads it back through AT-SPI as a screen reader does.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)
# pyatspi is a Debian package: the system's Python has it.
python=/usr/bin/python3

if [ -z "${VANTRELLO_PRIVATE_BUS:-}" ]; then
  VANTRELLO_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@"
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; cat "$work/program.log" >&2 || true; exit 1; }

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_IM_MODULE XMODIFIERS
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
setxkbmap de || fail "no German keyboard layout"

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=($!)
sleep 1

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8 "$program" >"$work/program.log" 2>&1 &
pids+=($!)

timeout 60 "$python" "$here/screen_reader_check.py" || fail "screen reader check"
