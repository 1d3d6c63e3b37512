#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# installer_road.sh SETUP.exe SHOTS: the installer under wine, both kinds.
# For all users, silently, as an administrator's software distribution runs
# it: the program started from its start-menu entry; while it runs, a silent
# update and a silent uninstall end with exit code 3 and change nothing, an
# uninstall asked in German and refused with "Abbrechen" ends with 1 and
# changes nothing; once it is closed, an update in place; an uninstall whose
# "Wiederholen" comes after Vantrello was closed removes everything. Then
# "nur für mich": installed in the user's own programs folder with HKCU
# entries, started from the user's start menu, uninstalled silently. Nothing
# of Vantrello is left in the prefix afterwards (once wine has done what a
# restart does).
# shellcheck source=SCRIPTDIR/wine_session.sh
source "$(dirname "$0")/wine_session.sh"
setup=$1
shots=$2
fail_tag="wine installer road"

drive_c="$WINEPREFIX/drive_c"
uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantrello'
# The uninstaller's copy of itself goes at the next start of Windows and
# leaves an empty folder in Temp, which counts as nothing.
leftovers() { find "$WINEPREFIX" -iname '*vantrello*' -o -path '*/Temp/~nsu*' ! -empty | grep . ; }
registered() { wine reg query "$1\\$uninstall_key" >/dev/null 2>&1; }
# registry_value ROOT NAME: a value of the uninstall entry.
registry_value() {
  wine reg query "$1\\$uninstall_key" /v "$2" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
# The files and their contents, to see that a refused run changed nothing.
snapshot() { (cd "$installed" && find . -type f -exec md5sum {} + | LC_ALL=C sort); }
# run_line NAME LINE: a Windows command line run as it is written (wine would
# quote an argument such as _?=C:\Program Files\Vantrello), in the
# background; wait_exit gives its exit code.
run_line() {
  printf '%s\r\nexit %%ERRORLEVEL%%\r\n' "$2" >"$work/$1.bat"
  start_wine cmd /c "$(windows_path "$work/$1.bat")"
}
expect_exit() { # WANT WHAT
  wait_exit
  [ "$code" -eq "$1" ] || fail "$2 ended with exit code $code, not $1"
}
# The ask is a message box; the uninstaller's pages are a larger window
# whose title ends in a space.
ask='^Deinstallation von Vantrello$'
page='^Deinstallation von Vantrello $'
setup_title='^Installation von Vantrello *$'
windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }
# return_on ID: Return in window ID, then waits (up to 10 s) until the
# window shows something else, the next page.
looks() {
  # shellcheck disable=SC2034 # all that xdotool's --shell sets stays here
  local X=0 Y=0 WIDTH=0 HEIGHT=0 SCREEN WINDOW geometry
  geometry=$(xdotool getwindowgeometry --shell "$1" 2>/dev/null) || { echo gone; return 0; }
  eval "$geometry"
  grab ppm:- "${WIDTH}x${HEIGHT}+${X}+${Y}" 2>/dev/null | md5sum
}
changed() { [ "$(looks "$1")" != "$2" ]; }
return_on() {
  local was
  was=$(looks "$1")
  activate "$1"
  key Return
  deadline=10 until_true changed "$1" "$was" || true
}
# Wine shows Windows' own buttons in the language of its locale: a German one,
# made beside the road, gives "Wiederholen" and "Abbrechen".
mkdir -p "$work/locale"
localedef -i de_DE -f UTF-8 "$work/locale/de_DE.UTF-8" 2>/dev/null || [ -d "$work/locale/de_DE.UTF-8" ] ||
  fail "no German locale could be made for wine"
german() { LOCPATH="$work/locale" LANG=de_DE.UTF-8 "$@"; }

start_from_menu() { # LINK
  start_wine start "$1"
  main=$(wait_window '^      Vantrello$' "the main window started from the start menu")
  settled client "$main" >/dev/null
}
end_vantrello() {
  activate "$main"
  key alt+e
  until_true gone '^      Vantrello$' || fail "Alt+E did not end the installed program"
  until_true eval '! pgrep -f "Vantrello/vantrello.exe" >/dev/null' || fail "the installed program is still running"
}
unchanged() { # WHAT
  [ "$(snapshot)" = "$before" ] || fail "$1 changed the installation"
  [ -f "$link" ] || fail "$1 removed the start-menu entry"
  registered HKLM || fail "$1 removed the uninstall entry"
}

echo "== for all users"
installed="$drive_c/Program Files/Vantrello"
link="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vantrello/Vantrello.lnk"
leftovers && fail "Vantrello is in the prefix before it is installed"
start_wine "$setup" /S /ALLUSERS
expect_exit 0 "the silent installer (/ALLUSERS)"
for file in vantrello.exe Qt6Widgets.dll platforms/qwindows.dll translations/qtbase_de.qm qt.conf Deinstallieren.exe; do
  [ -f "$installed/$file" ] || fail "the installer did not install $file"
done
[ -f "$link" ] || fail "the installer made no start-menu entry ($link)"
[ -f "${link%/*}/Handbuch.lnk" ] || fail "the installer made no start-menu entry for the handbook"
registered HKLM || fail "the installer did not register its uninstaller in HKLM"
registered HKCU && fail "an installation for all users registered itself in HKCU"
[ "$(registry_value HKLM Publisher)" = "Die Entwickler von Vantrello" ] ||
  fail "the uninstall entry's publisher is \"$(registry_value HKLM Publisher)\""
quiet=$(registry_value HKLM QuietUninstallString)
[ -n "$quiet" ] || fail "the uninstall entry has no QuietUninstallString"
before=$(snapshot)

echo "starting Vantrello from its start-menu entry"
start_from_menu 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Vantrello\Vantrello.lnk'
shot installed-main

echo "while it runs: a silent update and a silent uninstall wait 2 s, then fail"
start_wine "$setup" /S /WAIT=2
expect_exit 3 "the silent update while Vantrello runs"
unchanged "the refused silent update"
# The switch goes before _?=, which takes the rest of the line.
run_line quiet "${quiet/ \/S / /S /WAIT=2 }"
expect_exit 3 "the silent uninstall while Vantrello runs"
unchanged "the refused silent uninstall"

echo "while it runs: the uninstaller asks, and Abbrechen leaves everything"
german run_line ask "${quiet/ \/S / }"
box=$(wait_window "$ask" "the uninstaller's question to close Vantrello")
shot ask-running
press_until "$box" Escape gone "$ask" || fail "Abbrechen did not close the question"
expect_exit 1 "the uninstall refused with Abbrechen"
unchanged "the refused uninstall"

echo "while it runs: the installer's pages lead to the ask, and Abbrechen leaves everything"
german start_wine "$setup"
# windows_at_least N: that many windows of the installer are shown.
windows_at_least() { [ "$(windows "$setup_title" | wc -l)" -ge "$1" ]; }
until_true windows_at_least 1 || fail "the installer's pages did not appear"
setup_pages=$(windows "$setup_title" | head -n1)
# Return takes each page's default button, up to "Installieren"; the ask
# is a second window of the same name.
asked() { windows_at_least 2 || { return_on "$setup_pages"; false; }; }
until_true asked || fail "the installer did not ask to close Vantrello"
box=$(windows "$setup_title" | grep -vx "$setup_pages" | head -n1)
shot ask-update-running
press_until "$box" Escape eval '! windows_at_least 2' || fail "Abbrechen did not close the question"
expect_exit 1 "the update refused with Abbrechen"
unchanged "the refused update"

echo "Vantrello closed: an update in place through the pages, whose finish page starts Vantrello"
end_vantrello
start_wine "$setup"
started_by_pages() {
  visible_window '^      Vantrello$' && return 0
  id=$(windows "$setup_title" | head -n1)
  [ -n "$id" ] && return_on "$id"
  false
}
until_true started_by_pages || fail "the finish page did not start Vantrello"
main=$(wait_window '^      Vantrello$' "the main window started by the finish page")
expect_exit 0 "the update through the pages"
[ "$(snapshot)" = "$before" ] || fail "the update did not put the same files in the same place"
[ "$(registry_value HKLM InstallLocation)" = 'C:\Program Files\Vantrello' ] ||
  fail "the update registered $(registry_value HKLM InstallLocation)"

echo "the uninstaller asks; Vantrello closed, Wiederholen removes everything"
german run_line ask "${quiet/ \/S / }"
box=$(wait_window "$ask" "the uninstaller's question to close Vantrello")
end_vantrello
press_until "$box" Return gone "$ask" || fail "Wiederholen did not close the question"
pages=$(wait_window "$page" "the uninstaller's pages")
press_until "$pages" Return gone "$page" || fail "Return did not start the uninstall"
expect_exit 0 "the uninstall after Wiederholen"
removed() { [ ! -e "$installed/vantrello.exe" ] && [ ! -e "$link" ]; }
until_true removed ||
  fail "the uninstaller left $(find "$installed" "$link" 2>/dev/null | tr '\n' ' ')"
registered HKLM && fail "the uninstaller left its registry key"

echo "== only for me"
user=$(id -un)
installed="$drive_c/users/$user/AppData/Local/Programs/Vantrello"
link="$drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Vantrello/Vantrello.lnk"
start_wine "$setup" /S /CURRENTUSER
expect_exit 0 "the silent installer (/CURRENTUSER)"
[ -f "$installed/vantrello.exe" ] || fail "the installer did not install into $installed"
[ -f "$link" ] || fail "the installer made no start-menu entry for the user ($link)"
[ -f "${link%/*}/Handbuch.lnk" ] || fail "the installer made no start-menu entry for the handbook for the user"
registered HKCU || fail "the installer did not register its uninstaller in HKCU"
registered HKLM && fail "an installation only for the user registered itself in HKLM"
start_from_menu "C:\\users\\$user\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Vantrello\\Vantrello.lnk"
shot installed-for-me
end_vantrello
run_line quiet-me "$(registry_value HKCU QuietUninstallString)"
expect_exit 0 "the silent uninstall of the installation for the user"
removed ||
  fail "the uninstaller left $(find "$installed" "$link" 2>/dev/null | tr '\n' ' ')"
registered HKCU && fail "the uninstaller left its registry key in HKCU"

# What is still in use goes at the next start of Windows; wineboot does what
# a start does.
wineboot --restart >"$work/wineboot.log" 2>&1 || true
wineserver -w
if leftovers >"$work/left"; then fail "left behind in the prefix: $(cat "$work/left")"; fi
echo "wine installer road passed"
