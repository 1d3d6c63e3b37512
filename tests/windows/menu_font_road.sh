#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# menu_font_road.sh FOLDER LINUX_PROGRAM SHOTS: the program folder under wine
# in a new prefix of its own, where Windows has no font for its menu font
# (no Tahoma, no substitute set), and the Linux program on the same screen:
# both maximized, the menu bar's height and the diagram's first row are the
# same, the menus having taken the Linux menus' font.
# shellcheck source=SCRIPTDIR/wine_session.sh
source "$(dirname "$0")/wine_session.sh"
folder=$1
linux_program=$2
shots=$3
fail_tag="wine menu font road"

# rows ID NAME: "menu bar height, diagram's first row" of the maximized main
# window ID.
rows() {
  local x y w h
  until_true maximized "$1" || fail "the $2 main window is not maximized"
  read -r x y w h < <(settled client "$1")
  shot "$2"
  python3 "$here/menu_rows.py" "$work/$2.ppm" "$x" "$y" "$w" "$h" || fail "the $2 main window's menu bar"
}
end_main() { # NAME
  activate "$main"
  key alt+e
  until_true gone '^      Vantrello$' || fail "Alt+E did not end the $1 program"
}

echo "the Linux program"
QT_QPA_PLATFORM=xcb "$linux_program" >"$work/linux.log" 2>&1 &
session_pids+=($!)
main=$(wait_window '^      Vantrello$' "the Linux main window")
linux=$(rows "$main" menu-linux)
end_main Linux

echo "the Windows program in a new prefix"
export WINEPREFIX="$work/prefix"
wineboot --init >"$work/wineboot.log" 2>&1 || { tail -20 "$work/wineboot.log" >&2; fail "wineboot --init"; }
wineserver -w
start_wine "$folder/vantrello.exe"
main=$(wait_window '^      Vantrello$' "the Windows main window")
windows=$(rows "$main" menu-windows)
end_main Windows
wineserver -k 2>/dev/null || true

echo "menu bar height and diagram's first row: Linux $linux, Windows $windows"
[ "$linux" = "$windows" ] || fail "the Windows program's menu bar and diagram ($windows) are not the Linux program's ($linux)"
echo "wine menu font road passed"
