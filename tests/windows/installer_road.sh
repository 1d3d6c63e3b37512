#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# installer_road.sh SETUP.exe SHOTS: the installer under wine, silently, as an
# administrator's software distribution runs it; the program started from its
# start-menu entry; the uninstaller, silently; nothing of Vantrello left in
# the prefix afterwards (once wine has done what a restart does).
set -euo pipefail
setup=$1
shots=$2
fail_tag="wine installer road"
source "$(dirname "$0")/wine_session.sh"

drive_c="$WINEPREFIX/drive_c"
installed="$drive_c/Program Files/Vantrello"
link="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vantrello.lnk"
key_name='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantrello'
# The uninstaller's copy of itself goes at the next start of Windows and
# leaves an empty folder in Temp, which counts as nothing.
leftovers() { find "$WINEPREFIX" -iname '*vantrello*' -o -path '*/Temp/~nsu*' ! -empty | grep . ; }
registered() { wine reg query "$key_name" >/dev/null 2>&1; }

echo "installing $setup silently"
leftovers && fail "Vantrello is in the prefix before it is installed"
start_wine "$setup" /S
wait_exit
[ "$code" -eq 0 ] || fail "the silent installer ended with exit code $code"
for file in vantrello.exe Qt6Widgets.dll platforms/qwindows.dll translations/qtbase_de.qm qt.conf Deinstallieren.exe; do
  [ -f "$installed/$file" ] || fail "the installer did not install $file"
done
[ -f "$link" ] || fail "the installer made no start-menu entry ($link)"
registered || fail "the installer did not register its uninstaller"

echo "starting Vantrello from its start-menu entry"
start_wine start 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Vantrello.lnk'
main=$(wait_for "the main window started from the start menu" '^      Vantrello$')
settled client "$main" >/dev/null
shot installed-main
activate "$main"
key alt+e
until_true gone '^      Vantrello$' || fail "Alt+E did not end the installed program"
until_true "$deadline" eval '! pgrep -f "Program Files/Vantrello/vantrello.exe" >/dev/null' ||
  fail "the installed program is still running"

echo "uninstalling silently"
start_wine 'C:\Program Files\Vantrello\Deinstallieren.exe' /S
wait_exit
[ "$code" -eq 0 ] || fail "the silent uninstaller ended with exit code $code"
# The uninstaller works on from a copy of itself in the temporary folder.
until_true "$deadline" eval '[ ! -e "$installed" ] && [ ! -e "$link" ]' ||
  fail "the uninstaller left $(find "$installed" "$link" 2>/dev/null | tr '\n' ' ')"
until_true "$deadline" eval '! registered' || fail "the uninstaller left its registry key"
# That copy goes at the next start of Windows; wineboot does what a start does.
wineboot --restart >"$work/wineboot.log" 2>&1 || true
wineserver -w
if leftovers >"$work/left"; then fail "left behind in the prefix: $(cat "$work/left")"; fi
echo "wine installer road passed"
