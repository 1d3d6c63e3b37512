#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop's available area shrinks from 1280 x 1024 to 800 x 600 while
# the dialog is open, then to 640 x 480 while it is closed: the dialog comes
# wholly onto the area both times, at its own size; a place its user gave it
# on the area is kept. (Xvfb cannot resize its screen; a panel's share taken
# from the work area is what the window system reports the same way.)
# until_true eval takes its test in single quotes, to expand it at each try.
# shellcheck disable=SC2016
# shellcheck source=SCRIPTDIR/../../scripts/lib/x-session.sh
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
program=$1
shots=${2:-}

start_x
start_wm
start_program "$program"
main=$(main_window)
until_true maximized "$main" || fail "the main window is not maximized"

work_area() { xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "0, 0, $1, $2"; }
# on_area W H: the dialog's frame lies wholly on 0, 0, W, H at 528 x 476.
on_area() {
  local x y w h
  read -r x y w h < <(frame "$dialog") || return 1
  [ "$w" -eq 528 ] && [ "$h" -eq 476 ] && [ "$x" -ge 0 ] && [ "$y" -ge 0 ] &&
    [ $((x + w)) -le "$1" ] && [ $((y + h)) -le "$2" ]
}

xdotool windowactivate --sync "$main" >/dev/null
key alt+w
dialog=$(dialog_window)
until_true frame_is "$dialog" "376 274 528 476" || fail "the dialog's first frame is $(frame "$dialog")"

work_area 800 600
until_true on_area 800 600 || fail "after the area shrank to 800 x 600 the dialog's frame is $(frame "$dialog")"
shot shrunk

key alt+f
until_true eval '! visible_window "^ \$"' || fail "the dialog did not close"
work_area 640 480
xdotool windowactivate --sync "$main" >/dev/null
key alt+w
dialog_window >/dev/null
until_true on_area 640 480 || fail "shown again on 640 x 480 the dialog's frame is $(frame "$dialog")"

# Placed by its user on the area, it stays there when the area changes again.
work_area 800 600
xdotool windowmove "$dialog" 100 60
until_true eval '[ "$(frame "$dialog" | cut -d" " -f2)" -gt 20 ]' || fail "the dialog could not be moved"
placed=$(settled frame "$dialog")
work_area 800 599
sleep 0.5 # the area changed and nothing is to happen: watched for half a second
[ "$(settled frame "$dialog")" = "$placed" ] || fail "the dialog placed on the area at $placed moved to $(frame "$dialog")"

end_program "$main"
echo "e2e screen fit road passed"
