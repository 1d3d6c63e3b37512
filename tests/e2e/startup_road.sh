#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starting the program where something is missing: no display, a display that
# does not answer, no platform plugin, a platform plugin that is not there, no
# fonts. Each says in German and English what is missing and what to do, on
# standard error, and a failed start ends with exit code 1. Then the choice of
# the window system: in a Wayland session with an X display the program runs
# on X11, unless QT_QPA_PLATFORM names another platform.
# shellcheck source=SCRIPTDIR/../../scripts/lib/x-session.sh
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
program=$1
unset QT_QPA_PLATFORM QT_QPA_PLATFORM_PLUGIN_PATH QT_PLUGIN_PATH WAYLAND_DISPLAY XDG_SESSION_TYPE

# fails_with NAME TEXT... -- VAR=value...: a start that must end with exit
# code 1 and say each TEXT on standard error.
fails_with() {
  local name=$1 texts=() code=0; shift
  while [ "$1" != "--" ]; do texts+=("$1"); shift; done
  shift
  env "$@" timeout 120 "$program" >"$work/$name.out" 2>"$work/$name.err" || code=$?
  [ "$code" -eq 1 ] || { cat "$work/$name.err" >&2; fail "$name: exit code $code, not 1"; }
  for t in "${texts[@]}"; do
    grep -qF -- "$t" "$work/$name.err" || { cat "$work/$name.err" >&2; fail "$name: no \"$t\" on standard error"; }
  done
  if grep -q "Reinstalling the application" "$work/$name.err"; then fail "$name: Qt's own message is shown"; fi
}

fails_with no-display "keine Anzeige" "DISPLAY" "no display" -- -u DISPLAY
fails_with dead-display 'Anzeige „:4321“ ist nicht erreichbar' "display \":4321\" cannot be reached" -- DISPLAY=:4321
mkdir -m 700 "$work/no-compositor"
fails_with no-compositor "keine Wayland-Anzeige" "no Wayland display to connect to" -- \
  QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$work/no-compositor" WAYLAND_DISPLAY=wayland-none
if grep -q "startet aber nicht" "$work/no-compositor.err"; then fail "no compositor: told the plugin is broken"; fi
fails_with unknown-plugin 'Qt-Plattformmodul „keinsolches“ ist nicht installiert' "offscreen" \
  "plugin \"keinsolches\" is not installed" -- QT_QPA_PLATFORM=keinsolches

# Qt without its plugins, as after an incomplete install: the program's copy
# beside a qt.conf that points Qt's plugins to an empty folder.
mkdir -p "$work/bare/bin" "$work/bare/plugins"
cp "$program" "$work/bare/bin/vantrello"
printf '[Paths]\nPlugins=%s\n' "$work/bare/plugins" >"$work/bare/bin/qt.conf"
program_as_built=$program
program=$work/bare/bin/vantrello
fails_with no-plugins 'Qt-Plattformmodul „xcb“ ist nicht installiert' "libqt6gui6" \
  "plugin \"xcb\" is not installed" -- DISPLAY=:4321
program=$program_as_built

# Without fonts: the program on the offscreen platform, until it has warned.
printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' "$work/fc-cache" >"$work/fonts.conf"
env QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE="$work/fonts.conf" "$program" >/dev/null 2>"$work/no-fonts.err" &
app=$!
session_pids+=("$app")
until_true grep -q "warning:" "$work/no-fonts.err" || true
kill "$app" 2>/dev/null || true
wait "$app" 2>/dev/null || true
for t in "Warnung" "Times New Roman (Liberation Serif)" "fonts-liberation" "warning: neither these fonts"; do
  grep -qF "$t" "$work/no-fonts.err" || { cat "$work/no-fonts.err" >&2; fail "no fonts: no \"$t\" on standard error"; }
done

# A Wayland session (weston, headless) with an X display beside it, as
# XWayland gives: the program runs on the X display.
start_x
start_wm
# With the fonts installed nothing is said of them: the fonts are looked at
# before the main window is made.
start_program "$program"
main=$(main_window)
if grep -q "Warnung" "$work/program.log"; then fail "a font warning although the fonts are installed"; fi
end_program "$main"

mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime" weston --backend=headless-backend.so --socket=wayland-vantrello --idle-time=0 \
  >"$work/weston.log" 2>&1 &
session_pids+=($!)
until_true test -S "$work/runtime/wayland-vantrello" || { cat "$work/weston.log" >&2; fail "weston did not start"; }
wayland=(XDG_RUNTIME_DIR="$work/runtime" XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-vantrello)
start_program "$program" "${wayland[@]}"
main=$(wait_window '^      Vantrello$') || fail "in a Wayland session the program did not run on the X display"
end_program "$main"

# The user's own choice of platform stands: once the main window is on the
# Wayland display (Wayland's client log names it), the program runs on there
# and shows no X window.
start_program "$program" "${wayland[@]}" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client
started() {
  grep -qF 'set_title("      Vantrello")' "$work/program.log" || ended || visible_window '^      Vantrello$'
}
until_true started ||
  fail "no main window, on Wayland or on X, within $deadline s"
sleep 2 # watched for two seconds once the window is there: an X window of it would show by then
if ended; then fail "the program did not run on the platform the user named"; fi
if xdotool search --name '^      Vantrello$' >/dev/null 2>&1; then fail "QT_QPA_PLATFORM=wayland was not honoured"; fi
kill "$app"
echo "e2e start-up road passed"
