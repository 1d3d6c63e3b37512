#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program on xcb under a desktop of its own: Xvfb, openbox and an
# accessibility bus on a private session bus, with Qt's accessibility bridge
# switched on as a screen reader would have it. The tests record what the
# bridge is told through Qt's update handler; no screen reader listens.
# Usage: on_xvfb.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${VANTRELLO_PRIVATE_BUS:-}" ]; then
  VANTRELLO_PRIVATE_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
program=$1
shift
# shellcheck source=SCRIPTDIR/../../scripts/lib/x-session.sh
source "$here/../../scripts/lib/x-session.sh"
start_screen_reader_desktop
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$program" "$@"
