#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program on xcb under a desktop of its own: Xvfb (1280 x 1024)
# and openbox, once for each screen resolution named, in that order, with the
# resolution as a desktop sets it (Xft.dpi). The runs share one folder,
# $VANTRELLO_TEST_FOLDER, so a later run can compare with an earlier one's
# pictures; $VANTRELLO_TEST_PPI tells each its resolution. With --no-wm no
# window manager runs: the test starts its own when it needs one.
# Usage: on_openbox.sh [--no-wm] PPI[,PPI...] PROGRAM [ARGUMENTS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
wm=1
if [ "$1" = --no-wm ]; then wm=0; shift; fi
IFS=, read -r -a ppis <<<"$1"
shift
# The session clears the scale factor the desktop's programs would inherit;
# the one the test asks for is the user's.
scale=${QT_SCALE_FACTOR:-}
# shellcheck source=SCRIPTDIR/../../scripts/lib/x-session.sh
source "$here/../../scripts/lib/x-session.sh"
start_x
if [ -n "$scale" ]; then export QT_SCALE_FACTOR=$scale; fi
# The theme is the desktop's, as its own settings give it.
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE
[ "$wm" = 1 ] && start_wm
export QT_QPA_PLATFORM=xcb VANTRELLO_TEST_FOLDER=$work
failed=()
for ppi in "${ppis[@]}"; do
  set_dpi "$ppi"
  VANTRELLO_TEST_PPI=$ppi "$@" || failed+=("$ppi")
done
[ ${#failed[@]} -eq 0 ] || fail "failed at ${failed[*]} ppi"
