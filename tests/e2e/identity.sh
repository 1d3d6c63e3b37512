#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts vantrello on Xvfb with openbox and checks what the desktop reads off
# its main window: the window class the desktop entry's StartupWMClass names,
# and an icon.
# shellcheck source=SCRIPTDIR/../../scripts/lib/x-session.sh
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
program=$1
desktop=$2

start_x
start_wm
start_program "$program"
window=$(main_window)

wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
xprop -id "$window" WM_CLASS >"$work/class"
grep -q -F "\"$wm_class\"" "$work/class" || fail "window class $(cat "$work/class") is not StartupWMClass=$wm_class"
xprop -id "$window" -notype _NET_WM_ICON >"$work/icon"
grep -q 'Icon (' "$work/icon" || fail "the window has no icon: $(head -c 200 "$work/icon")"
echo "identity ok: $(cat "$work/class")"
