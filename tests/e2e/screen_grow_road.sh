#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The screen itself shrinks to 600 x 400 and grows back to 1280 x 1024
# (xrandr on Xvfb), with openbox framing the windows: the test program opens
# the dialog on the small screen and asks its widgets on the large one.
# Usage: screen_grow_road.sh TEST_PROGRAM [SHOTS]
set -euo pipefail
test_program=$1
shots=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x11_session.sh"

start_x
start_wm
QT_QPA_PLATFORM=xcb SCREEN_GROW_SHOTS="$shots" "$test_program" || fail "the dialog did not come back whole"
echo "e2e screen grow road passed"
