#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# title_card_road.sh FOLDER SHOTS: the program folder under wine on the
# windows platform; one column of the diagram recorded as fast as the X
# server gives it from the start until the title card has gone: each step
# of the card's slide, painted inside the one timer event, reaches the
# screen, so the card is seen at places between its centred one and the
# bottom.
# shellcheck source=SCRIPTDIR/wine_session.sh
source "$(dirname "$0")/wine_session.sh"
folder=$1
shots=$2
fail_tag="wine title card road"

start_wine "$folder/vantrello.exe"
main=$(wait_window '^      Vantrello$' "the main window")
read -r x y w h < <(settled client "$main")
# A column right of the middle of the diagram, clear of the track strip.
column=$((x + w * 5 / 8))
mkdir -p "$work/card"
present() { python3 "$here/card_places.py" present "$1"; }
# Grabs in batches of 25 until the card, once seen, is gone (it slides away
# 3.1 s after the start).
frame=0 seen=""
end=$((SECONDS + deadline))
while [ $SECONDS -lt $end ]; do
  for _ in $(seq 25); do
    file=$(printf '%s/card/%05d.ppm' "$work" $frame)
    grab "$file" "1x${h}+${column}+${y}"
    frame=$((frame + 1))
  done
  if present "$file"; then
    seen=yes
  elif [ -n "$seen" ]; then
    break
  fi
done
[ -n "$seen" ] || fail "the title card was never seen"
shot card-gone
python3 "$here/card_places.py" "$work"/card/*.ppm || fail "the title card did not slide on the screen ($frame frames)"
activate "$main"
key alt+e
until_true gone '^      Vantrello$' || fail "Alt+E did not end the program"
echo "wine title card road passed"
