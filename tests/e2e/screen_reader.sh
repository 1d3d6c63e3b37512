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

source "$here/x11_session.sh"

start_screen_reader_desktop

start_program "$program" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8

timeout 600 "$python" "$here/screen_reader_check.py" || fail "screen reader check"
