#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every tracked shell script (a .sh file, or one whose first line names a
# shell) passes shellcheck, which follows the files it sources: no finding of
# any level.
# Usage: check_shellcheck.sh SOURCE_DIR
set -euo pipefail
src=$1
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
cd "$src"
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "not a git work tree: the tracked files are unknown" >&2
  exit 77
fi
command -v shellcheck >/dev/null || fail "shellcheck is not installed (scripts/test installs it)"
unquoted="#!/bin/sh"$'\n'"echo \$1"
if shellcheck - <<<"$unquoted" >/dev/null; then fail "shellcheck finds nothing in an unquoted \$1"; fi

scripts=()
while IFS= read -r -d '' f; do
  [ -f "$f" ] || continue
  case $f in
    *.sh) ;;
    *) head -n1 "$f" | grep -qE '^#! ?(/usr)?/bin/(env +)?(ba|da)?sh( |$)' || continue ;;
  esac
  scripts+=("$f")
done < <(git ls-files -z)
[ ${#scripts[@]} -gt 0 ] || fail "no shell scripts tracked"
shellcheck -x "${scripts[@]}"
echo "${#scripts[@]} shell scripts pass shellcheck"
