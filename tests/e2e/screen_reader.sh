#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts vantrello on Xvfb with openbox, a German keyboard layout and a private
# accessibility bus, then screen_reader_check.py types into the data dialog as
# a German user would and reads it back through AT-SPI as a screen reader does.
# shellcheck source=SCRIPTDIR/../../scripts/lib/x-session.sh
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
on_private_bus
program=$1
# pyatspi is a Debian package: the system's Python has it.
python=/usr/bin/python3

start_screen_reader_desktop

start_program "$program" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8

timeout 600 "$python" "$here/screen_reader_check.py" || fail "screen reader check"
