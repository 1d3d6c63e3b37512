#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A checkout whose path holds a blank: the sanitized suite's leak check,
# built and run from there, still finds its suppressions; and the commands
# the scripts print for the user to copy name the folder as one word.
# Usage: check_blank_path.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1
work=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
if ! git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "not a git work tree: the tracked files are unknown" >&2
  exit 77
fi
rm -rf "$work" && mkdir -p "$work"

# The files of the tree (tracked, and new ones not ignored), in a folder with a blank.
copy="$work/check out/vantrello"
mkdir -p "$copy"
git -C "$source_dir" ls-files -z --cached --others --exclude-standard |
  tar -C "$source_dir" --null --ignore-failed-read -T - -cf - | tar -C "$copy" -xf -
build="$copy/build sanitize"
cmake -S "$copy" -B "$build" -G Ninja -DBUILD_TESTING=ON -DVANTRELLO_SANITIZE=ON -DVANTRELLO_BENCH=OFF \
  >"$work/configure.log" 2>&1 || { tail -30 "$work/configure.log"; fail "the sanitized build does not configure"; }
cmake --build "$build" --target leak_in_timer_handler --parallel 2 >"$work/build.log" 2>&1 \
  || { tail -30 "$work/build.log"; fail "the leak check does not build"; }
ctest --test-dir "$build" -R '^leakcheck\.' --output-on-failure >"$work/ctest.log" 2>&1 \
  || { cat "$work/ctest.log"; fail "the leak check fails from a path with a blank"; }
grep -q '100% tests passed, 0 tests failed out of 1$' "$work/ctest.log" || { cat "$work/ctest.log"; fail "no leak check ran"; }

# A folder made by a multi-configuration generator is refused with two
# commands to copy; both take the folder as one word.
# shellcheck source=SCRIPTDIR/../../scripts/common.sh
source "$source_dir/scripts/common.sh"
trap - ERR
multi="$work/dir with blank"
mkdir -p "$multi/CMakeFiles" "$work/dir"
touch "$multi/CMakeFiles/TargetDirectories.txt"
printf '%s\n' 'CMAKE_CONFIGURATION_TYPES:STRING=Debug;Release' 'CMAKE_GENERATOR:INTERNAL=Ninja Multi-Config' \
  >"$multi/CMakeCache.txt"
! configure "$multi" 2>"$work/multi.log" || fail "a multi-configuration folder was taken"
build_command=$(sed -n 's/.*build it yourself: //p' "$work/multi.log")
eval "set -- $build_command"
if [ "$#" != 5 ] || [ "$3" != "$multi" ]; then
  cat "$work/multi.log"
  fail "the printed build command splits the folder"
fi
remove=$(sed -n 's/.*(\(rm -rf .*\)) to let them make$/\1/p' "$work/multi.log")
[ -n "$remove" ] || { cat "$work/multi.log"; fail "no command to remove the folder was printed"; }
(cd "$work" && eval "$remove")
[ ! -e "$multi" ] || fail "the printed command left the folder"
[ -d "$work/dir" ] || fail "the printed command removed another folder"
rm -rf "$work"
echo "a checkout with a blank in its path: ok"
