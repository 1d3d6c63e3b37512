#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# frames_and_run_road.sh FOLDER SHOTS: the Windows program folder under wine on the
# windows platform, driven by the keyboard: the main window maximized, the
# dialog at its designed frame with no task bar entry of its own and not kept
# in front of the main window, the warning box centred on the screen, a run
# whose curves the screenshots show; then the program without its platform
# plugin, whose failed start is told in a message box.
# shellcheck source=SCRIPTDIR/wine_session.sh
source "$(dirname "$0")/wine_session.sh"
folder=$1
shots=$2
fail_tag="wine frames and run road"

# shows NAME STAGE [EARLIER.ppm]: the screenshot NAME of the main window,
# taken until the keyboard road's check of STAGE passes.
shows() {
  local name=$1 stage=$2
  shift 2
  # shellcheck disable=SC2046
  until_shot "$name" python3 "$here/../e2e/check_shot.py" "$stage" "$work/$name.ppm" $(client "$main") "$@"
}

# A menu that is open under wine is a window of its own, override-redirect.
menu_open() {
  local id
  for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    xwininfo -id "$id" | awk '/Override Redirect State: yes/{o=1} /^  Width/{w=$NF} /^  Height/{h=$NF}
      END{exit !(o && w > 1 && h > 1)}' && return 0
  done
  return 1
}
no_menu_open() { ! menu_open; }
# near A B D: A is B give or take D.
near() { local d=$(($1 - $2)); [ "${d#-}" -le "$3" ]; }

start_wine "$folder/vantrello.exe"
main=$(wait_window '^      Vantrello$' "the main window")
until_true maximized "$main" || fail "the main window is not maximized"
xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR && fail "the main window has no task bar entry"
settled client "$main" >/dev/null
shows main start || fail "the main window at start"

press_until "$main" alt+w visible_window '^ $' || fail "Alt+W did not open the dialog"
dialog=$(wait_window '^ $' "the dialog")
settled client "$dialog" >/dev/null
shot dialog
xprop -id "$dialog" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
  fail "the dialog has a task bar entry of its own: $(xprop -id "$dialog" _NET_WM_STATE)"
read -r dx dy dw dh < <(client "$dialog")
# The designed bounds, 528 x 476 at 376, 274, are the frame Windows reports;
# openbox's frame around it differs by a few pixels, most in the caption.
read -r fx fy fw fh < <(settled frame "$dialog") || fail "the dialog has no frame"
echo "dialog client area ${dw}x$dh at $dx, $dy; frame ${fw}x$fh at $fx, $fy"
{ near "$fx" 376 4 && near "$fw" 528 4 && near "$fy" 274 12 && near "$fh" 476 12; } ||
  fail "the dialog's frame ${fw}x$fh at $fx, $fy is not the designed 528x476 at 376, 274"

top_window() { xprop -root _NET_CLIENT_LIST_STACKING | awk '{print $NF}'; }
is_top() { [ "$(top_window)" = "$(printf '0x%x' "$1")" ]; }
# A click on the main window where the dialog does not cover it.
xdotool mousemove 40 300 click 1
until_true is_top "$main" || fail "the dialog stays in front of the clicked main window"

# Data confirmed. Wine keeps the keyboard with the clicked main window,
# though the X server activates the dialog, until the dialog is clicked: a
# bare spot of it, below its fields. A key that went to the main window may
# have opened a menu there, which the first click only closes.
click_dialog_bare() {
  xdotool mousemove $((dx + 20)) $((dy + dh - 20)) click 1
  until_true no_menu_open || fail "a menu stays open: $(xdotool search --onlyvisible --name '' | paste -sd ' ')"
  xdotool click 1
}
activate "$dialog"
click_dialog_bare
# Vehicle 1 from 100 m, so that its curve starts clear of the time axis: the
# focus is on "&fertig"; Tab to the kind, the direction, then the start point.
key Tab
key Tab
key Tab
xdotool type --delay 80 100
press_again=click_dialog_bare press_until "$dialog" alt+f gone '^ $' ||
  fail "the dialog did not close with Alt+F"

# toggle_vehicle DOWNS: the item DOWNS below "Fahrzeug 1" of the vehicle
# menu (Alt+F in the main window) checked or unchecked.
toggle_vehicle() {
  press_until "$main" alt+f menu_open || fail "Alt+F opened no menu in the main window"
  for _ in $(seq "$1"); do key Down; done
  key Return
  until_true no_menu_open || fail "the vehicle menu did not close with Enter"
}

# Both vehicles unchecked, then Start: the warning box, centred on the screen.
toggle_vehicle 0
toggle_vehicle 1
press_until "$main" alt+s visible_window '^Warnung$' || fail "Start with no vehicle showed no warning box"
box=$(wait_window '^Warnung$' "the warning box")
# Under wine the program centres the frame Windows reports, whose caption
# is a few pixels taller or shorter than openbox's.
centred() {
  read -r fx fy fw fh < <(frame "$box") || return 1
  near $((2 * fx + fw)) 1280 2 && near $((2 * fy + fh)) 1024 12
}
centred=""
deadline=10 until_true centred && centred=yes
shot warning
[ -n "$centred" ] || fail "the warning box's frame $(frame "$box" || echo unknown) is not centred on the screen"
xprop -id "$box" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
  fail "the warning box has a task bar entry of its own"
press_until "$box" Return gone '^Warnung$' || fail "Enter did not close the warning box"

# Both vehicles checked again and started: the red curve rises from the
# axis at 100 m, vehicle 2 stands at 0 m, the title card has gone.
toggle_vehicle 0
toggle_vehicle 1
shows confirmed confirmed ||
  fail "the diagram before the run"
# The menus just took the keys: the main window has the keyboard.
key alt+s
shows run running "$work/confirmed.ppm" ||
  fail "during the run"

activate "$main"
key alt+e
wait_exit
[ "$code" -eq 0 ] || fail "Alt+E ended the program with exit code $code"

# Without its platform plugin the program cannot start: it says so in a box.
broken="$work/broken"
cp -r "$folder" "$broken"
rm -r "$broken/platforms"
start_wine "$broken/vantrello.exe"
# Qt may say so first in a box of its own ("vantrello"); the program's box is
# "Vantrello", worded for a program folder.
told=""
# Each box is answered with Return once looked at, the program's box last.
answer_boxes() {
  local id
  for id in $(xdotool search --onlyvisible --name '^vantrello$' 2>/dev/null || true); do
    if [ "$(xdotool getwindowname "$id")" = Vantrello ]; then
      settled client "$id" >/dev/null
      shot start-failure
      told=yes
    fi
    activate "$id"
    key Return
  done
  [ -n "$told" ] || ended
}
until_true answer_boxes || true
[ -n "$told" ] || fail "the failed start showed no message box of the program's"
wait_exit
[ "$code" -eq 1 ] || fail "the failed start ended with exit code $code, not 1"
grep -q 'fehlt im Ordner „platforms“' "$work/program.log" || fail "the failed start's message names no missing plugin"
echo "wine frames and run road passed"
