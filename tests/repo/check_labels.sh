#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every label given selects tests, and -LE 'e2e|package' leaves exactly the
# end-to-end and package tests out.
# Usage: check_labels.sh BUILD_DIR LABEL...
set -euo pipefail
build=$1; shift
fail() { echo "FAIL: $*" >&2; exit 1; }
count() { ctest --test-dir "$build" -N "$@" | sed -n 's/^Total Tests: //p'; }
for label in "$@"; do
  n=$(count -L "^$label\$")
  [ "$n" -gt 0 ] || fail "ctest -L $label selects no test"
  echo "label $label: $n tests"
done
all=$(count)
kept=$(ctest --test-dir "$build" -N -LE 'e2e|package' | grep -c -E ' (e2e|package)\.' || true)
[ "$kept" -eq 0 ] || fail "-LE 'e2e|package' keeps $kept end-to-end or package tests"
left=$(count -LE 'e2e|package')
[ "$((all - left))" -eq "$(($(count -L '^e2e$') + $(count -L '^package$')))" ] \
  || fail "-LE 'e2e|package' leaves out other tests too"
