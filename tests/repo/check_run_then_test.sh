#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# build/ as scripts/run makes it serves scripts/test without rebuilding the
# program, a second scripts/test configures nothing again, and a failed
# configure is repaired by the next call.
set -euo pipefail
source_dir=$1
work=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work" && mkdir -p "$work"
source "$source_dir/scripts/common.sh"
trap - ERR
dir=$work/build
program_commands() { ninja -C "$dir" -t commands vantrello | sed "s#$dir#BUILD#g"; }

configure_for_run "$dir" >"$work/run.log" 2>&1 || { cat "$work/run.log"; fail "scripts/run's configure failed"; }
grep -q -x 'BUILD_TESTING:BOOL=OFF' "$dir/CMakeCache.txt" || fail "a fresh build/ from scripts/run builds the tests"
program_commands >"$work/run.commands"
configure_for_test "$dir" >"$work/test.log" 2>&1 || { cat "$work/test.log"; fail "scripts/test did not take scripts/run's build/"; }
program_commands >"$work/test.commands"
diff "$work/run.commands" "$work/test.commands" >"$work/commands.diff" \
  || { head -20 "$work/commands.diff"; fail "scripts/test builds the program with other commands than scripts/run"; }

# Neither a second scripts/test nor a scripts/run after it regenerates anything.
stamp=$(stat -c %y.%s "$dir/build.ninja" "$dir/CMakeCache.txt")
configure_for_test "$dir" >/dev/null
configure_for_run "$dir" >/dev/null
[ "$stamp" = "$(stat -c %y.%s "$dir/build.ninja" "$dir/CMakeCache.txt")" ] || fail "build/ was configured again"

# A configure that failed, through the scripts or by hand, is repaired by the
# next call with the same options.
for how in script hand; do
  bad=$work/failed-$how
  if [ $how = script ]; then
    ! configure "$bad" -DBUILD_TESTING=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$bad.log" 2>&1 || fail "configure did not fail"
    grep -q "configures it anew" "$bad.log" || { cat "$bad.log"; fail "the failure said nothing"; }
  else
    ! cmake -S "$source_dir" -B "$bad" -G Ninja -DBUILD_TESTING=ON -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$bad.log" 2>&1 \
      || fail "configure did not fail"
  fi
  configure "$bad" -DBUILD_TESTING=ON >"$bad.log" 2>&1 || { cat "$bad.log"; fail "($how) the next configure failed"; }
  [ -f "$bad/build.ninja" ] || fail "($how) the next configure left no build.ninja"
done
rm -rf "$work"
echo "build/ shared by scripts/run and scripts/test: ok"
