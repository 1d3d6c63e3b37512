#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop's available area shrinks from 1280 x 1024 to 800 x 600 while
# the dialog is open, then to 640 x 480 while it is closed: the dialog comes
# wholly onto the area both times, at its own size; the area large again, it
# is back at its own place. A place its user gave it is kept: the dialog
# comes back to it when the area grows again, and stays on it when the area
# changes and still holds it. (A panel's share taken from the work area is
# what the window system reports as a smaller screen.) Then the screen itself
# shrinks to 600 x 400 and grows back (xrandr): the test program given third
# opens the dialog there and asks its widgets, "fertig" among them.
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

# The area large again, the dialog has its own place back.
work_area 1280 1024
until_true frame_is "$dialog" "376 274 528 476" || fail "back on 1280 x 1024 the dialog's frame is $(frame "$dialog")"
shot grown

# Placed by its user, it comes back there when the area has shrunk and grown.
work_area 800 600
until_true on_area 800 600 || fail "on 800 x 600 again the dialog's frame is $(frame "$dialog")"
xdotool windowmove "$dialog" 100 60
until_true eval '[ "$(frame "$dialog" | cut -d" " -f2)" -gt 20 ]' || fail "the dialog could not be moved"
placed=$(settled frame "$dialog")
work_area 640 480
until_true on_area 640 480 || fail "the dialog placed at $placed is at $(frame "$dialog") on 640 x 480"
work_area 800 600
until_true frame_is "$dialog" "$placed" || fail "the dialog placed at $placed came back to $(frame "$dialog")"

# An area that still holds it moves it not at all. The program has seen the
# change once it has taken a key pressed after it: "Werte ändern" in the main
# window brings the dialog to the front. Then it is watched a while.
work_area 800 599
xdotool windowactivate --sync "$main" >/dev/null
key alt+w
until_true active_is "$dialog" || fail "the dialog did not come to the front"
sleep 0.5
[ "$(settled frame "$dialog")" = "$placed" ] || fail "the dialog placed on the area at $placed moved to $(frame "$dialog")"

end_program "$main"

grow_test=$3
work_area 1280 1024
QT_QPA_PLATFORM=xcb SCREEN_GROW_SHOTS="$shots" "$grow_test" >"$work/grow_test.log" 2>&1 ||
  { cat "$work/grow_test.log" >&2; fail "the dialog did not come back whole on the grown screen"; }
echo "e2e screen fit road passed"
