#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# window_road.sh FOLDER SHOTS: the Windows program folder under wine on the
# windows platform, driven by the keyboard: the main window maximized, the
# dialog with no task bar entry of its own and not kept in front of the main
# window, a run, the warning box centred on the screen; then the program
# without its platform plugin, whose failed start is told in a message box.
set -euo pipefail
folder=$1
shots=$2
fail_tag="wine window road"
source "$(dirname "$0")/wine_session.sh"

start_wine "$folder/vantrello.exe"
main=$(wait_for "the main window" '^      Vantrello$')
until_true "$deadline" maximized "$main" || fail "the main window is not maximized"
xprop -id "$main" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR && fail "the main window has no task bar entry"
sleep 1
shot main

press_until "$main" alt+w visible '^ $' || fail "Alt+W did not open the dialog"
dialog=$(wait_for "the dialog" '^ $')
sleep 1
shot dialog
xprop -id "$dialog" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
  fail "the dialog has a task bar entry of its own: $(xprop -id "$dialog" _NET_WM_STATE)"
read -r dx dy dw dh < <(client "$dialog")
echo "dialog client area ${dw}x$dh at $dx, $dy; frame $(frame "$dialog" || echo unknown)"

top_window() { xprop -root _NET_CLIENT_LIST_STACKING | awk '{print $NF}'; }
is_top() { [ "$(top_window)" = "$(printf '0x%x' "$1")" ]; }
# A click on the main window where the dialog does not cover it.
xdotool mousemove 40 300 click 1
until_true 10 is_top "$main" || fail "the dialog stays in front of the clicked main window"

# Data confirmed.
# Now and then wine keeps the keyboard away from the dialog it has activated
# until the dialog is clicked: a bare spot of it, below its fields.
click_dialog_bare() { xdotool mousemove $((dx + 20)) $((dy + dh - 20)) click 1; }
press_again=click_dialog_bare press_until "$dialog" alt+f gone '^ $' ||
  fail "the dialog did not close with Alt+F"

# Both vehicles unchecked, then Start: the warning box, centred on the screen.
activate "$main"
key alt+f
key Return
key alt+f
key Down
key Return
press_until "$main" alt+s visible '^Warnung$' || fail "Start with no vehicle showed no warning box"
box=$(wait_for "the warning box" '^Warnung$')
centred=""
for _ in $(seq 50); do
  sleep 0.2
  read -r fx fy fw fh < <(frame "$box") || continue
  ddx=$((2 * fx + fw - 1280)) ddy=$((2 * fy + fh - 1024))
  # Under wine the program centres the frame Windows reports, whose caption
  # is a few pixels taller or shorter than openbox's.
  if [ "${ddx#-}" -le 2 ] && [ "${ddy#-}" -le 12 ]; then centred=yes; break; fi
done
shot warning
[ -n "$centred" ] || fail "the warning box's frame $(frame "$box" || echo unknown) is not centred on the screen"
xprop -id "$box" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
  fail "the warning box has a task bar entry of its own"
press_until "$box" Return gone '^Warnung$' || fail "Enter did not close the warning box"

# Vehicle 1 checked again and started: its curve grows.
activate "$main"
key alt+f
key Return
key alt+s
sleep 2
shot run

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
end=$((SECONDS + deadline))
while [ -z "$told" ] && [ $SECONDS -lt $end ] && kill -0 "$app" 2>/dev/null; do
  for id in $(xdotool search --onlyvisible --name '^vantrello$' 2>/dev/null || true); do
    if [ "$(xdotool getwindowname "$id")" = Vantrello ]; then
      sleep 1
      shot start-failure
      told=yes
    fi
    activate "$id"
    key Return
  done
  sleep 0.2
done
[ -n "$told" ] || fail "the failed start showed no message box of the program's"
wait_exit
[ "$code" -eq 1 ] || fail "the failed start ended with exit code $code, not 1"
grep -q "fehlt im Ordner „platforms“" "$work/program.log" || fail "the failed start's message names no missing plugin"
echo "wine window road passed"
