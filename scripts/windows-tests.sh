#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows stage of scripts/test: the program and its tests cross-built for
# 64-bit Windows and run under Debian's wine on a virtual X server with
# openbox, in a wine prefix made fresh inside the build directory:
#   - the motion and widget tests on Qt's offscreen platform;
#   - a smoke run of the whole program on the windows platform, whose exit
#     tick must be the x86-64 Linux one;
#   - the program folder driven by the keyboard: the windows' frames, the
#     single task bar entry, a run, the warning box and a failed start's
#     message box (tests/windows/frames_and_run_road.sh);
#   - the title card's slide seen on the screen, step by step
#     (tests/windows/title_card_road.sh);
#   - in a new prefix without the menu font, the menu bar and the diagram
#     at the Linux program's rows (tests/windows/menu_font_road.sh);
#   - the installer for all users and only for the user: installed
#     silently, the program started from its start-menu entry, updates and
#     uninstalls refused while it runs (silently with exit code 3, asked in
#     German), an update in place, uninstalled leaving nothing behind
#     (tests/windows/installer_road.sh);
#   - the MSI: an older version replaced, the program started from its
#     start-menu entry, a repair, removed leaving nothing behind
#     (tests/windows/msi_road.sh).
# The widget tests on the real windows platform run when asked for
# (VANTRELLO_WINE_WINDOWS_WIDGETS=1): under wine and openbox a test's window
# now and then never becomes active, even with no other test beside it.
# Every step says what it does; a failing one says what failed, with its
# evidence; the stage ends with one line per step.
# shellcheck source=SCRIPTDIR/common.sh
source "$(dirname "$0")/common.sh"

install_missing build run test windows

build="$root/build-windows"
prefix="$build/wineprefix"
shots="$build/shots"
stage_title="Windows stage"

# One X server and openbox for every wine run; wine's server goes with them.
shot_prefix=""
# shellcheck source=SCRIPTDIR/lib/x-session.sh
source "$root/scripts/lib/x-session.sh"
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true; session_cleanup' EXIT
start_x
start_wm

qt_step() { "$root/scripts/windows-qt.sh" >/dev/null; }
step "Qt for Windows" qt_step
qt=$("$root/scripts/windows-qt.sh" 2>/dev/null)

dll_dirs=$(windows_dll_dirs "$qt" | paste -sd :)
wine_run=("$root/tests/windows/wine-run.sh" "$prefix" "$dll_dirs")

# A fresh prefix each time, as on a new machine; Debian's wine leaves its
# Fonts folder empty, so the fonts the windows-platform runs need go in.
new_prefix() {
  local try
  # Once, on a busy machine, wineboot ended at once with exit 1 and said
  # nothing, and the next try made the prefix: it is tried a second time,
  # with wine's messages kept for the evidence.
  for try in 1 2; do
    rm -rf "$prefix" && mkdir -p "$build"
    WINEPREFIX="$prefix" WINEDEBUG=$([ "$try" = 1 ] && echo -all) WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d" \
      wineboot --init >"$build/wineboot.log" 2>&1 && break
    tail -20 "$build/wineboot.log" >&2
    say "wineboot --init failed (try $try of 2)" >&2
    if [ "$try" = 2 ]; then fail "wineboot --init"; fi
    WINEPREFIX="$prefix" wineserver -k 2>/dev/null || true
  done
  WINEPREFIX="$prefix" wineserver -w
  [ -d "$prefix/drive_c/windows" ] || fail "the wine prefix has no C:\\windows"
  # Wine's dialog font Tahoma is not there either: menus, message boxes and
  # Qt's default font take DejaVu Sans, as on Debian.
  mkdir -p "$prefix/drive_c/windows/Fonts"
  cp /usr/share/fonts/truetype/liberation/Liberation{Sans,Serif,Mono}-{Regular,Bold}.ttf \
    /usr/share/fonts/truetype/dejavu/DejaVuSans{,-Bold}.ttf "$prefix/drive_c/windows/Fonts/"
  local key='HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
  printf 'REGEDIT4\r\n\r\n[%s]\r\n"MS Shell Dlg"="DejaVu Sans"\r\n"MS Shell Dlg 2"="DejaVu Sans"\r\n"Tahoma"="DejaVu Sans"\r\n"Tahoma Bold"="DejaVu Sans Bold"\r\n' \
    "$key" >"$build/fonts.reg"
  local reg="$build/fonts.reg"
  WINEPREFIX="$prefix" WINEDEBUG=-all wine regedit /S "Z:${reg//\//\\}" >>"$build/wineboot.log" 2>&1 ||
    fail "the font substitutes could not be written into the prefix"
  WINEPREFIX="$prefix" wineserver -w
  grep -q '"Tahoma"="DejaVu Sans"' "$prefix/system.reg" ||
    fail "the font substitutes are not in the prefix's registry ($prefix/system.reg)"
}
step "fresh wine prefix in $prefix" new_prefix

build_step() {
  configure_windows "$build" "$qt" -DBUILD_TESTING=ON -DVANTRELLO_GTEST_SOURCE=/usr/src/googletest \
    -DVANTRELLO_SMOKE=ON "-DCMAKE_CROSSCOMPILING_EMULATOR=$(IFS=';'; echo "${wine_run[*]}")" \
    -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST
  cmake --build "$build" --parallel "$build_jobs"
}
step "cross build of the program and its tests" build_step

# ctest_counts LOG: "N passed, M failed" from ctest's closing line.
ctest_counts() {
  sed -n 's/.*tests passed, \([0-9]*\) tests failed out of \([0-9]*\).*/\2 \1/p' "$1" | tail -1 |
    while read -r all failed; do echo "$((all - failed)) passed, $failed failed"; done
}
# Under load a wine process now and then hangs before its test has ended
# (seen with a motion test of four comparisons): a test that fails or times
# out is run once more, and the step names every test that needed it.
offscreen_step() {
  local status=0 again
  WINEQT_QPA_FONTDIR='Z:\usr\share\fonts\truetype\liberation' \
    ctest --test-dir "$build" --output-on-failure -j "$test_jobs" --timeout 300 --repeat until-pass:2 2>&1 |
    tee "$build/ctest-offscreen.log" || status=$?
  note "$(ctest_counts "$build/ctest-offscreen.log")"
  again=$(grep -E 'Test +#[0-9]+: .*\*\*\*(Failed|Timeout|Exception)' "$build/ctest-offscreen.log" |
    sed 's/^.*: \([^ ]*\) .*$/\1/' | paste -sd ' ' || true)
  if [ -n "$again" ]; then note ", run twice: $again"; fi
  return "$status"
}
step "motion and widget tests under wine, offscreen platform" offscreen_step

# On the windows platform the tests' windows share one X display and window
# manager, so a test that needs the keyboard focus or the active window can
# lose it to the window of a test started beside it: a test that fails in the
# parallel run is run again alone, and the step names it.
windows_platform_step() {
  local status=0 again
  WINEQT_QPA_PLATFORM=windows ctest --test-dir "$build" --output-on-failure -j "$test_jobs" --timeout 300 \
    -L widget 2>&1 | tee "$build/ctest-windows.log" || status=$?
  note "$(ctest_counts "$build/ctest-windows.log")"
  if [ "$status" -eq 0 ]; then return 0; fi
  again=$(sed -n '/^The following tests FAILED:/,$ s/^[[:space:]]*[0-9]* - \([^ ]*\) (.*)$/\1/p' "$build/ctest-windows.log" |
    paste -sd ' ')
  say "run again one at a time: $again"
  status=0
  WINEQT_QPA_PLATFORM=windows ctest --test-dir "$build" --output-on-failure --timeout 300 --rerun-failed 2>&1 |
    tee "$build/ctest-windows-alone.log" || status=$?
  note "; run again alone: $again ($(ctest_counts "$build/ctest-windows-alone.log"))"
  return "$status"
}
if [ "${VANTRELLO_WINE_WINDOWS_WIDGETS:-}" = 1 ]; then
  step "widget tests under wine, windows platform" windows_platform_step
else
  stage_summary+=("widget tests under wine, windows platform: not run (VANTRELLO_WINE_WINDOWS_WIDGETS=1 runs them)")
fi

smoke_step() {
  local reference result tick
  reference=$(linux_smoke_run)
  result=$(timeout 300 "${wine_run[@]}" "$build/tests/smoke/vantrello_smoke.exe" 2>&1) ||
    { echo "$result"; fail "the smoke run under wine on the windows platform failed"; }
  echo "$result"
  same_exit_tick "under wine" "$result" "$reference"
  tick=$(exit_tick <<<"$result")
  note "exit tick ${tick##* } as on x86-64 Linux"
}
step "smoke run under wine, windows platform" smoke_step

package_step() { VANTRELLO_WINDOWS_BUILD="$build" "$root/scripts/package-windows"; }
step "program folder, zip, installer and MSI" package_step

export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
step "frames, task bar entry, a run, warning box, failed start" \
  "$root/tests/windows/frames_and_run_road.sh" "$root/build-windows-package/Vantrello" "$shots"
step "title card slides on the screen" \
  "$root/tests/windows/title_card_road.sh" "$root/build-windows-package/Vantrello" "$shots"
menu_font_step() {
  linux_build vantrello
  "$root/tests/windows/menu_font_road.sh" "$root/build-windows-package/Vantrello" "$root/build/app/vantrello" "$shots"
}
step "menu bar and diagram at the Linux program's rows, new prefix" menu_font_step
step "installer: both kinds, running program, update, uninstall" \
  "$root/tests/windows/installer_road.sh" "$(ls "$root"/build-windows-package/Vantrello-*-setup.exe)" "$shots"
step "MSI: upgrade, start-menu start, repair, removal" \
  "$root/tests/windows/msi_road.sh" "$(ls "$root"/build-windows-package/Vantrello-*.msi)" "$shots"

print_summary
