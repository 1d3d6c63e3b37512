#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window manager maximizes the main window only a second after the
# program has started, well after the title card's first centring: the card
# is centred in the maximized diagram all the same, and still there.
# shellcheck source=SCRIPTDIR/../../scripts/lib/x-session.sh
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
program=$1
shots=${2:-}
python=${3:-python3}

start_x
set_dpi 120
start_program "$program"
main=$(main_window)
sleep 1 # the window manager comes late, a second after the program's window
start_wm
until_true maximized "$main" || fail "the main window is not maximized"
# shellcheck disable=SC2046
card_centred() { "$python" "$here/check_scaling.py" card "$work/late-wm.ppm" $(client "$main") 431 246; }
until_shot late-wm card_centred ||
  fail "the title card is not centred in the maximized window"
end_program "$main"
echo "e2e late window manager road passed"
