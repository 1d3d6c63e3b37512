#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program at the screen resolutions a desktop sets (Xft.dpi 96, 120, 144,
# 192) and with QT_SCALE_FACTOR=2, under openbox. At each: the title card is
# centred at start; the dialog's frame is its design, 528 x 476, centred, and
# its controls look the same at every resolution; after confirming, one pixel
# of each drawing surface is one screen pixel. At 120 ppi the main window's
# design applies unchanged. QT_SCALE_FACTOR=2 doubles the whole program.
# A chain of checks ends in the one fail.
# shellcheck disable=SC2015
# shellcheck source=SCRIPTDIR/../../scripts/lib/x-session.sh
source "$(dirname "$0")/../../scripts/lib/x-session.sh"
program=$1
shots=${2:-}
python=${3:-python3}
check() { "$python" "$here/check_scaling.py" "$@"; }

start_x
start_wm

# run NAME PPI [VAR=value...]: one start of the program, checked, ended.
run() {
  local name=$1 ppi=$2; shift 2
  set_dpi "$ppi"
  start_program "$program" "$@"
  local main dialog
  main=$(main_window)
  until_true maximized "$main" || fail "$name: the main window is not maximized"
  settled client "$main" >/dev/null
  xdotool windowactivate --sync "$main" >/dev/null
  local size=""
  [ "$name" = 120 ] && size="431 246"
  # shellcheck disable=SC2046,SC2086
  if [ -n "$*" ]; then shot "start-$name"; else
    until_shot "start-$name" check card "$work/start-$name.ppm" $(client "$main") $size || fail "$name: title card"
  fi

  dialog=$(open_dialog)
  if [ -z "$*" ]; then
    until_true frame_is "$dialog" "376 274 528 476" ||
      fail "$name: the dialog's frame is $(frame "$dialog"), not 528 x 476 at 376, 274"
  fi
  shot "dialog-$name"
  client "$dialog" >"$work/dialog-$name.client"
  frame "$dialog" >"$work/dialog-$name.frame"

  key alt+f
  # The title card slides away 3.1 s after the start, which takes a moment
  # of its own; the picture is taken once it has gone.
  local strip=""
  [ "$name" = 120 ] && strip=130
  # shellcheck disable=SC2046,SC2086
  if [ -n "$*" ]; then shot "confirmed-$name"; else
    until_shot "confirmed-$name" check pixels "$work/confirmed-$name.ppm" $(client "$main") $strip ||
      fail "$name: drawing surfaces"
    cat "$work/confirmed-$name.check"
  fi
  # shellcheck disable=SC2046
  check strip "$work/confirmed-$name.ppm" $(client "$main") >"$work/strip-$name"
  end_program "$main"
}

run 96 96
run 120 120
run 144 144
run 192 192
run scale2 96 QT_SCALE_FACTOR=2

# The dialog is never scaled to the resolution: its controls are alike.
for name in 120 144 192; do
  # shellcheck disable=SC2046
  check same "$work/dialog-96.ppm" $(cat "$work/dialog-96.client") \
    "$work/dialog-$name.ppm" $(cat "$work/dialog-$name.client") || fail "dialog at $name ppi"
done
# The main window grows with the resolution.
[ "$(cat "$work/strip-96")" -lt "$(cat "$work/strip-120")" ] &&
  [ "$(cat "$work/strip-120")" -lt "$(cat "$work/strip-144")" ] &&
  [ "$(cat "$work/strip-144")" -lt "$(cat "$work/strip-192")" ] ||
  fail "the track strip does not grow with the resolution: $(cat "$work"/strip-{96,120,144,192})"
# A scale factor the user sets enlarges the whole program, the dialog too.
[ "$(cat "$work/strip-scale2")" -eq $((2 * $(cat "$work/strip-96"))) ] ||
  fail "QT_SCALE_FACTOR=2: the strip is $(cat "$work/strip-scale2") px, not twice $(cat "$work/strip-96")"
read -r _ _ fw fh <"$work/dialog-scale2.frame"
[ "$fw" -ge 1054 ] && [ "$fw" -le 1056 ] && [ "$fh" -ge 950 ] && [ "$fh" -le 952 ] ||
  fail "QT_SCALE_FACTOR=2: the dialog's frame is $fw x $fh, not twice 528 x 476"
echo "e2e scaling road passed"
