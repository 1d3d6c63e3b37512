#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's two windows as openbox's task bar and stacking see them, at
# 120 ppi: the dialog has no task bar entry of its own, the first time and
# when shown again, is no transient window and goes behind the main window
# when that is clicked. Their frames and places are checked in-process
# (tests/window).
# until_true eval takes its test in single quotes, to expand it at each try.
# shellcheck disable=SC2016
# shellcheck source=SCRIPTDIR/../../scripts/lib/x-session.sh
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
program=$1

start_x
set_dpi 120
start_wm
start_program "$program"
main=$(main_window)
until_true maximized "$main" || fail "the main window is not maximized"

xdotool windowactivate --sync "$main" >/dev/null
key alt+w
dialog=$(dialog_window)
xprop -id "$dialog" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
  fail "the dialog has a task bar entry of its own: $(xprop -id "$dialog" _NET_WM_STATE)"
xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR && fail "the main window has no task bar entry"
xprop -id "$dialog" WM_TRANSIENT_FOR | grep -q 'not found' || fail "the dialog is a transient window"

top_window() { xprop -root _NET_CLIENT_LIST_STACKING | awk '{print $NF}'; }
is_top() { [ "$(top_window)" = "$(printf '0x%x' "$1")" ]; }
# A click on the main window where the dialog does not cover it.
xdotool mousemove 260 300 click 1
until_true is_top "$main" || fail "the dialog stays in front of the clicked main window"

# Hidden and shown again, it still has none.
xdotool windowactivate --sync "$dialog" >/dev/null
until_true active_is "$dialog" || fail "the dialog could not be activated"
key alt+f
until_true eval '! xdotool search --onlyvisible --name "^ \$" >/dev/null' || fail "the dialog did not close"
xdotool windowactivate --sync "$main" >/dev/null
key alt+w
dialog_window >/dev/null
until_true eval 'xprop -id "$dialog" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR' ||
  fail "shown again, the dialog has a task bar entry of its own"

end_program "$main"
echo "e2e window road passed"
