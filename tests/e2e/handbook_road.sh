#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Takes the handbook's pictures at the program's real size on a 1280 x 1024
# screen: the main window with the title card, the data dialog for each
# vehicle of the lesson "Überholen" (vehicle 1 accelerated from 0 m at
# 2 m/s², vehicle 2 uniform from 200 m at 10 m/s), and the run paused after
# the red vehicle has overtaken the blue one. Each picture is checked by
# check_handbook.py before it is kept in PICTURES.
# usage: handbook_road.sh PROGRAM PICTURES [PYTHON]
# shellcheck source=SCRIPTDIR/../../scripts/lib/x-session.sh
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
program=$1
pictures=$2
python=${3:-python3}
key_pause=0.5
mkdir -p "$pictures"

check() { "$python" "$here/check_handbook.py" "$@"; }
# keep NAME: the last screenshot NAME, whole or cut to a window's frame.
keep() { cp "$work/$1.png" "$pictures/$1.png"; }

start_x
start_wm
start_program "$program"
window=$(main_window)
until_true maximized "$window" || fail "the main window is not maximized"
read -r x y w h < <(settled client "$window")

# shellcheck disable=SC2046
until_shot hauptfenster check title "$work/hauptfenster.ppm" "$x" "$y" "$w" "$h" ||
  fail "the title card was not seen"
keep hauptfenster

dialog=$(open_dialog)
read -r dx dy dw dh < <(settled frame "$dialog")
# From "fertig": the kind (accelerated), the direction, then the three fields.
key Tab
key Down
key Tab
key Tab
xdotool type --delay 80 "0"
key Tab
xdotool type --delay 80 "0"
key Tab
xdotool type --delay 80 "2"
# dialog_shot NAME K: the dialog alone, with its frame, showing vehicle K.
dialog_shot() {
  shot "$1" "${dw}x${dh}+${dx}+${dy}" && check dialog "$2" "$work/$1.ppm" >"$work/$1.check" 2>&1
}
until_true dialog_shot dialog-fahrzeug1 1 || { cat "$work/dialog-fahrzeug1.check" >&2; fail "the dialog for vehicle 1"; }
keep dialog-fahrzeug1

# The dialog's menu from the keyboard: Alt, then to "Daten für Fahrzeug 2".
key alt Right Right Return
key shift+Tab
key shift+Tab
xdotool type --delay 80 "200"
key Tab
xdotool type --delay 80 "10"
until_true dialog_shot dialog-fahrzeug2 2 || { cat "$work/dialog-fahrzeug2.check" >&2; fail "the dialog for vehicle 2"; }
keep dialog-fahrzeug2

key alt+f
until_true gone '^ $' || fail "fertig did not close the dialog"
key alt+s
# The red curve passes the blue one after 20 s of the run; a space pauses it
# once the red one is well above.
# shellcheck disable=SC2046
until_shot lauf check overtaken "$work/lauf.ppm" "$x" "$y" "$w" "$h" || fail "the red vehicle did not overtake"
key space
# Paused: two pictures in a row are the same.
paused() { shot lauf && shot lauf2 && cmp -s "$work/lauf.ppm" "$work/lauf2.ppm"; }
until_true paused || fail "the run did not pause"
check overtaken "$work/lauf.ppm" "$x" "$y" "$w" "$h" >/dev/null || fail "the paused run"
keep lauf

end_program "$window"
echo "handbook pictures taken in $pictures"
