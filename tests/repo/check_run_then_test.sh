#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The scripts' job limits; build/ as scripts/run makes it serves scripts/test
# without rebuilding the program, a second scripts/test configures nothing
# again, and a failed configure is repaired by the next call.
set -euo pipefail
source_dir=$1
work=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$work" && mkdir -p "$work"
source "$source_dir/scripts/common.sh"
trap - ERR
dir=$work/build

# The jobs: the usual limits where they are set, else every processor.
jobs() { env "$@" bash -c "source '$source_dir/scripts/common.sh' && echo \$build_jobs \$test_jobs"; }
[ "$(jobs CMAKE_BUILD_PARALLEL_LEVEL=3 CTEST_PARALLEL_LEVEL=5)" = "3 5" ] || fail "the scripts ignore the job limits"
[ "$(jobs -u CMAKE_BUILD_PARALLEL_LEVEL -u CTEST_PARALLEL_LEVEL)" = "$(nproc) $(nproc)" ] ||
  fail "without limits the scripts do not use every processor"
# (In no fixed order: ninja lists them as it walks the graph.)
program_commands() { ninja -C "$dir" -t commands vantrello | sed "s#$dir#BUILD#g" | sort; }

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
# Left half configured, build/ is taken by scripts/run as a fresh one: without
# the tests, so without GoogleTest.
bad=$work/failed-run
! cmake -S "$source_dir" -B "$bad" -G Ninja -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$bad.log" 2>&1 || fail "configure did not fail"
configure_for_run "$bad" >"$bad.log" 2>&1 || { cat "$bad.log"; fail "(run) the next configure failed"; }
grep -q -x 'BUILD_TESTING:BOOL=OFF' "$bad/CMakeCache.txt" || fail "(run) scripts/run configured the tests"
rm -rf "$work"
echo "build/ shared by scripts/run and scripts/test: ok"
