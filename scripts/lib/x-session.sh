# SPDX-License-Identifier: GPL-3.0-or-later
# A virtual X server with a chosen resolution, openbox, the program, and what
# a road reads back of its windows: the end-to-end roads', the Windows
# stage's and the accessibility tests' X session.
# shellcheck shell=bash
# Source it as a road's first command (it begins with road.sh: strict mode,
# $work, cleanup on exit, fail, until_true). A road may set: $shots, a folder
# that keeps the screenshots; $shot_prefix, put before their names;
# $key_pause, the seconds a road waits after each key (0.4).
# shellcheck source-path=SCRIPTDIR/../../scripts/lib source-path=SCRIPTDIR/lib
# shellcheck source=road.sh
source "$(dirname "${BASH_SOURCE[0]}")/road.sh"

# start_x: a 1280 x 1024 screen. -noreset keeps the root window's resources
# when the last client goes, so a resolution set once holds for every start.
start_x() {
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
  session_pids+=($!)
  until_true test -s "$work/display" || fail "Xvfb did not start"
  exec 3>&-
  session_display=":$(head -n1 "$work/display")"
  export DISPLAY=$session_display
  unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING
  unset XDG_SESSION_TYPE
}

# set_dpi PPI: what a desktop writes for its scale (xrdb separates with a tab).
set_dpi() {
  xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "$(printf 'Xft.dpi:\t%s' "$1")"
}

start_wm() {
  openbox >"$work/openbox.log" 2>&1 &
  session_pids+=($!)
  until_true eval "xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'" || fail "openbox did not start"
}

# start_screen_reader_desktop: the desktop a screen reader user has here: X,
# openbox, a German keyboard without an input method, and the accessibility
# bus (on the private session bus the caller runs in).
start_screen_reader_desktop() {
  start_x
  unset QT_IM_MODULE XMODIFIERS
  start_wm
  setxkbmap de || fail "no German keyboard layout"
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
  session_pids+=($!)
  until_true dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress ||
    fail "the accessibility bus did not start"
}

# start_program PROGRAM [VAR=value...]
start_program() {
  local program=$1
  shift
  env "$@" "$program" >"$work/program.log" 2>&1 &
  app=$!
  session_pids+=("$app")
}

# visible_window REGEX: prints the id of the first visible window so named.
visible_window() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 | grep .; }
gone() { ! visible_window "$1" >/dev/null; }
# wait_window REGEX [WHAT]: prints the id once such a window is visible; with
# WHAT, a window that does not come fails the road.
wait_window() {
  until_true visible_window "$1" && visible_window "$1" && return 0
  [ -z "${2:-}" ] || fail "$2 did not appear within $deadline s"
  return 1
}

main_window() { wait_window '^      Vantrello$' "the main window"; }
dialog_window() { wait_window '^ $' "the dialog"; }
active_is() { xprop -root _NET_ACTIVE_WINDOW | grep -qw "$(printf '0x%x' "$1")"; }
# open_dialog: Alt+W in the main window, once that is active (on a busy
# machine the window manager may give it the focus only after it is drawn);
# prints the dialog's id once it is shown and active, so that the next keys
# reach it (under the sanitizers the dialog can take longer than a key's pause).
main_active() {
  local main
  main=$(visible_window '^      Vantrello$') && active_is "$main"
}
open_dialog() {
  local dialog
  until_true main_active || fail "the main window did not become active"
  key alt+w
  dialog=$(dialog_window)
  until_true active_is "$dialog" || fail "the dialog did not become active"
  echo "$dialog"
}

# client ID: X Y W H of the client area on the screen.
client() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /^  Width/{w=$NF} /^  Height/{h=$NF} END{print x, y, w, h}'
}

# extents ID: L R T B of the window manager's frame, from _NET_FRAME_EXTENTS;
# fails while the window manager has reported none.
extents() {
  local e
  e=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ,)
  [[ "$e" =~ ^[0-9]+\ [0-9]+\ [0-9]+\ [0-9]+$ ]] || return 1
  echo "$e"
}

# frame ID: X Y W H of the outer frame, from the client and its extents.
frame() {
  local x y w h l r t b
  read -r x y w h < <(client "$1")
  read -r l r t b < <(extents "$1") || return 1
  echo $((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))
}

maximized() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT; }
frame_is() { [ "$(frame "$1")" = "$2" ]; }

key() { xdotool key --clearmodifiers "$@"; sleep "${key_pause:-0.4}"; }

# grab FILE [GEOMETRY]: the screen, or its part WxH+X+Y, into FILE (its
# ending, or a prefix such as ppm:, gives the format).
grab() { import -window root ${2:+-crop "$2" +repage} -depth 8 "$1"; }
# shot NAME [GEOMETRY]: the screen, or its part, as $work/NAME.png and .ppm
# (and in $shots if set).
shot() {
  grab "$work/$1.png" "${2:-}"
  convert "$work/$1.png" "$work/$1.ppm"
  if [ -n "${shots:-}" ]; then
    mkdir -p "$shots"
    cp "$work/$1.png" "$shots/${shot_prefix:-}$1.png"
  fi
}

# until_shot NAME COMMAND...: takes the screenshot NAME again until the
# command, which checks it, passes; the last check's output is kept in
# $work/NAME.check.
shot_passes() {
  local name=$1
  shift
  shot "$name" && "$@" >"$work/$name.check" 2>&1
}
until_shot() { until_true shot_passes "$@" || { cat "$work/$1.check" >&2; return 1; }; }

# end_program ID: Alt+E in the main window ends the program with exit code 0.
end_program() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  key alt+e
  until_true ended || fail "Alt+E did not end the program"
  wait_exit
  [ "$code" -eq 0 ] || fail "exit code $code"
}
