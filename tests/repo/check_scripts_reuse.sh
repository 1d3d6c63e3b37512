#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The scripts take a build directory a user made with another generator as it
# is, and say what to do with one they cannot use.
set -euo pipefail
source_dir=$1
work=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work" && mkdir -p "$work"
generator() { sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$1/CMakeCache.txt"; }

# A user's own "cmake -S . -B build" with Makefiles, without the tests.
cmake -S "$source_dir" -B "$work/make" -G "Unix Makefiles" -DBUILD_TESTING=OFF >/dev/null
( source "$source_dir/scripts/common.sh" && configure "$work/make" -DBUILD_TESTING=ON ) >"$work/make.log" 2>&1 \
  || { cat "$work/make.log"; fail "a Makefiles build directory was not taken"; }
[ "$(generator "$work/make")" = "Unix Makefiles" ] || fail "the generator changed to $(generator "$work/make")"
grep -q -x 'BUILD_TESTING:BOOL=ON' "$work/make/CMakeCache.txt" || fail "the option the script needs was not set"
[ -f "$work/make/Makefile" ] || fail "no Makefile"

# A multi-configuration directory: refused with a way out.
cmake -S "$source_dir" -B "$work/multi" -G "Ninja Multi-Config" -DBUILD_TESTING=OFF >/dev/null
if ( source "$source_dir/scripts/common.sh" && configure "$work/multi" ) >"$work/multi.log" 2>&1; then
  fail "a multi-configuration directory was taken"
fi
grep -q -F "rm -rf $(printf %q "$work/multi")" "$work/multi.log" || { cat "$work/multi.log"; fail "no advice for a multi-configuration directory"; }
rm -rf "$work"
echo "scripts reuse build directories: ok"
