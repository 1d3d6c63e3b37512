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
fails_with dead-display "Anzeige „:4321“ ist nicht erreichbar" "display \":4321\" cannot be reached" -- DISPLAY=:4321
mkdir -m 700 "$work/no-compositor"
fails_with no-compositor "keine Wayland-Anzeige" "no Wayland display to connect to" -- \
  QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR="$work/no-compositor" WAYLAND_DISPLAY=wayland-none
if grep -q "startet aber nicht" "$work/no-compositor.err"; then fail "no compositor: told the plugin is broken"; fi
fails_with unknown-plugin "Qt-Plattformmodul „keinsolches“ ist nicht installiert" "offscreen" \
  "plugin \"keinsolches\" is not installed" -- QT_QPA_PLATFORM=keinsolches

# Qt without its plugins, as after an incomplete install: the program's copy
# beside a qt.conf that points Qt's plugins to an empty folder.
mkdir -p "$work/bare/bin" "$work/bare/plugins"
cp "$program" "$work/bare/bin/vantrello"
printf '[Paths]\nPlugins=%s\n' "$work/bare/plugins" >"$work/bare/bin/qt.conf"
program_as_built=$program
program=$work/bare/bin/vantrello
fails_with no-plugins "Qt-Plattformmodul „xcb“ ist nicht installiert" "libqt6gui6" \
  "plugin \"xcb\" is not installed" -- DISPLAY=:4321
program=$program_as_built

# watch_stderr NAME SECONDS VAR=value...: runs the program for a while on the
# offscreen platform and keeps what it said on standard error.
watch_stderr() {
  local name=$1 seconds=$2; shift 2
  env QT_QPA_PLATFORM=offscreen "$@" "$program" >/dev/null 2>"$work/$name.err" &
  local pid=$!
  session_pids+=($pid)
  for _ in $(seq $((seconds * 10))); do
    grep -q "warning:" "$work/$name.err" && break
    sleep 0.1
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
printf '<?xml version="1.0"?>\n<fontconfig><cachedir>%s</cachedir></fontconfig>\n' "$work/fc-cache" >"$work/fonts.conf"
watch_stderr no-fonts "$deadline" FONTCONFIG_FILE="$work/fonts.conf"
for t in "Warnung" "Times New Roman (Liberation Serif)" "fonts-liberation" "warning: neither these fonts"; do
  grep -qF "$t" "$work/no-fonts.err" || { cat "$work/no-fonts.err" >&2; fail "no fonts: no \"$t\" on standard error"; }
done
watch_stderr fonts 2 # nothing is to come: watched for two seconds
if grep -q "Warnung" "$work/fonts.err"; then fail "a font warning although the fonts are installed"; fi

# A Wayland session (weston, headless) with an X display beside it, as
# XWayland gives: the program runs on the X display.
start_x
start_wm
mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime" weston --backend=headless-backend.so --socket=wayland-vantrello --idle-time=0 \
  >"$work/weston.log" 2>&1 &
session_pids+=($!)
until_true test -S "$work/runtime/wayland-vantrello" || { cat "$work/weston.log" >&2; fail "weston did not start"; }
wayland=(XDG_RUNTIME_DIR="$work/runtime" XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-vantrello)
start_program "$program" "${wayland[@]}"
main=$(wait_window '^      Vantrello$') || fail "in a Wayland session the program did not run on the X display"
end_program "$main"

# The user's own choice of platform stands.
start_program "$program" "${wayland[@]}" QT_QPA_PLATFORM=wayland
sleep 2 # a start on the wrong platform would fail or show an X window within this
kill -0 "$app" 2>/dev/null || fail "the program did not run on the platform the user named"
if xdotool search --name '^      Vantrello$' >/dev/null 2>&1; then fail "QT_QPA_PLATFORM=wayland was not honoured"; fi
kill "$app"
echo "e2e start-up road passed"
