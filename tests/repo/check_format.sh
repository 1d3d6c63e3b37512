#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every tracked C++ file is laid out as .clang-format says: clang-format would
# change nothing.
# Usage: check_format.sh SOURCE_DIR
set -euo pipefail
src=$1
cd "$src"
if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "not a git work tree: the tracked files are unknown" >&2
  exit 77
fi
mapfile -t files < <(git ls-files '*.cpp' '*.h')
[ ${#files[@]} -gt 0 ] || { echo "FAIL: no C++ files tracked" >&2; exit 1; }
clang-format --dry-run -Werror "${files[@]}"
echo "${#files[@]} C++ files laid out as .clang-format says"
