#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# msi_road.sh VANTRELLO.msi SHOTS: the MSI under wine as a deployment tool
# runs it: no custom actions in it; an older version (the same package made
# 0.9) installed with msiexec /i /qn, then replaced by this one; the program
# started from its start-menu entry; a removed file brought back by a repair
# (REINSTALL=ALL, what /fa does); removed with /x /qn, leaving nothing of Vantrello in the prefix.
# shellcheck source=SCRIPTDIR/wine_session.sh
source "$(dirname "$0")/wine_session.sh"
msi=$(realpath "$1")
shots=$2
fail_tag="wine MSI road"

installed="$WINEPREFIX/drive_c/Program Files/Vantrello"
new_guid() { tr '[:lower:]' '[:upper:]' </proc/sys/kernel/random/uuid; }
leftovers() { find "$WINEPREFIX" -iname '*vantrello*' | grep . ; }
# The versions of Vantrello the uninstall entries name, one a line.
registered_versions() {
  wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r' |
    awk '/^HKEY/{name=""; version=""} /DisplayName/ && /Vantrello/{name=1}
      /DisplayVersion/{version=$NF} name && version {print version; name=""}'
}
msiexec_ok() { # WHAT ARG...
  local what=$1
  shift
  start_wine msiexec "$@"
  wait_exit
  [ "$code" -eq 0 ] || fail "msiexec $* ($what) ended with exit code $code"
}
# msiexec puts a per-machine entry into the common start menu; wine's puts it
# into the user's.
link() {
  { find "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Vantrello" \
    "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Vantrello" \
    -name Vantrello.lnk 2>/dev/null || true; } | head -n1 | grep .
}

actions=$(msiinfo export "$msi" CustomAction 2>/dev/null | tail -n +4 || true)
[ -z "$actions" ] || fail "the MSI has custom actions: $actions"
[ "$(msiinfo export "$msi" Property | tr -d '\r' | awk '$1 == "ALLUSERS" {print $2}')" = 1 ] ||
  fail "the MSI does not install per machine (ALLUSERS)"
leftovers && fail "Vantrello is in the prefix before it is installed"

echo "an older version, then this one over it"
older="$work/Vantrello-0.9.msi"
cp "$msi" "$older"
{ msibuild "$older" -s "Vantrello 0.9" "Die Entwickler von Vantrello" "x64;1031" "{$(new_guid)}" &&
  msibuild "$older" -q "UPDATE Property SET Value='0.9' WHERE Property='ProductVersion'" &&
  msibuild "$older" -q "UPDATE Property SET Value='{$(new_guid)}' WHERE Property='ProductCode'"; } ||
  fail "the older version could not be made"
msiexec_ok "the older version" /i "$(windows_path "$older")" /qn
[ "$(registered_versions)" = 0.9 ] || fail "after installing 0.9 the entries name \"$(registered_versions | paste -sd ' ')\""
msiexec_ok "the update" /i "$(windows_path "$msi")" /qn
version=$(msiinfo export "$msi" Property | tr -d '\r' | awk '$1 == "ProductVersion" {print $2}')
[ "$(registered_versions)" = "$version" ] ||
  fail "after the update the entries name \"$(registered_versions | paste -sd ' ')\", not only $version"
for file in vantrello.exe Qt6Widgets.dll platforms/qwindows.dll translations/qtbase_de.qm qt.conf; do
  [ -f "$installed/$file" ] || fail "the MSI did not install $file"
done
entry=$(link) || fail "the MSI made no start-menu entry"
[ -f "${entry%/*}/Handbuch.lnk" ] || fail "the MSI made no start-menu entry for the handbook"

echo "starting Vantrello from its start-menu entry"
start_wine start "$(printf '%s' "${entry#"$WINEPREFIX/drive_c"}" | sed 's|^|C:|; s|/|\\|g')"
main=$(wait_window '^      Vantrello$' "the main window started from the start menu")
settled client "$main" >/dev/null
shot msi-main
activate "$main"
key alt+e
until_true gone '^      Vantrello$' || fail "Alt+E did not end the installed program"
until_true eval '! pgrep -f "Program Files/Vantrello/vantrello.exe" >/dev/null' || fail "the installed program is still running"

echo "a repair brings back a removed file"
rm "$installed/qt.conf"
# What /fa does; wine's msiexec repairs only so.
msiexec_ok "the repair" /i "$(windows_path "$msi")" REINSTALL=ALL REINSTALLMODE=amus /qn
[ -f "$installed/qt.conf" ] || fail "the repair did not bring back qt.conf"

echo "removing it"
msiexec_ok "the removal" /x "$(windows_path "$msi")" /qn
[ -z "$(registered_versions)" ] || fail "the removal left the uninstall entry of $(registered_versions)"
wine reg query 'HKLM\Software\Vantrello' >/dev/null 2>&1 && fail "the removal left HKLM\\Software\\Vantrello"
wineserver -w
if leftovers >"$work/left"; then fail "left behind in the prefix: $(cat "$work/left")"; fi
echo "wine MSI road passed"
