#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program's two windows under openbox at 120 ppi: restored, the main
# window's outer frame is its designed bounds; the dialog's frame is its
# design, centred, the first time and keeps the place and size it was left
# with; the dialog has no task bar entry of its own, is no transient window and
# goes behind the main window when that is clicked; a minimized dialog comes
# back, in front and active, with "&Werte ändern".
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

# Restored by a double click on its title bar (openbox's default).
read -r x y w _ < <(frame "$main")
xdotool mousemove $((x + w / 2)) $((y + 6)) click --repeat 2 --delay 80 1
until_true frame_is "$main" "237 110 774 661" ||
  fail "the restored main window's frame is $(frame "$main"), not 774 x 661 at 237, 110"
restored=$(settled frame "$main")
[ "$restored" = "237 110 774 661" ] || fail "the restored main window's frame moved to $restored"

xdotool windowactivate --sync "$main" >/dev/null
key alt+w
dialog=$(dialog_window)
until_true frame_is "$dialog" "376 274 528 476" ||
  fail "the dialog's first frame is $(frame "$dialog"), not 528 x 476 at 376, 274"
xprop -id "$dialog" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
  fail "the dialog has a task bar entry of its own: $(xprop -id "$dialog" _NET_WM_STATE)"
xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR && fail "the main window has no task bar entry"
xprop -id "$dialog" WM_TRANSIENT_FOR | grep -q 'not found' || fail "the dialog is a transient window"

top_window() { xprop -root _NET_CLIENT_LIST_STACKING | awk '{print $NF}'; }
is_top() { [ "$(top_window)" = "$(printf '0x%x' "$1")" ]; }
# A click on the main window where the dialog does not cover it.
xdotool mousemove 260 300 click 1
until_true is_top "$main" || fail "the dialog stays in front of the clicked main window"

# Minimized, the dialog comes back with "&Werte ändern".
xdotool windowactivate --sync "$dialog" >/dev/null
until_true active_is "$dialog" || fail "the dialog could not be activated"
xdotool windowminimize --sync "$dialog"
until_true eval 'xprop -id "$dialog" WM_STATE | grep -q Iconic' || fail "the dialog did not minimize"
xdotool windowactivate --sync "$main" >/dev/null
key alt+w
until_true eval 'xprop -id "$dialog" WM_STATE | grep -q Normal' || fail "the minimized dialog stayed minimized"
until_true is_top "$dialog" || fail "the dialog shown again is not in front"
until_true active_is "$dialog" || fail "the dialog shown again is not active"
until_true frame_is "$dialog" "376 274 528 476" || fail "the dialog came back at $(frame "$dialog")"

# Moved and resized by the user, hidden and shown again: it keeps both.
xdotool windowsize "$dialog" 600 500 windowmove "$dialog" 100 80
until_true eval '[ "$(frame "$dialog")" != "376 274 528 476" ]' || true
moved=$(settled frame "$dialog")
[ "$moved" != "376 274 528 476" ] || fail "the dialog could not be moved"
key alt+f
until_true eval '! xdotool search --onlyvisible --name "^ \$" >/dev/null' || fail "the dialog did not close"
xdotool windowactivate --sync "$main" >/dev/null
key alt+w
dialog_window >/dev/null
until_true frame_is "$dialog" "$moved" || fail "the dialog came back at $(frame "$dialog"), not at $moved"
xprop -id "$dialog" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
  fail "shown again, the dialog has a task bar entry of its own"

end_program "$main"
echo "e2e window road passed"
