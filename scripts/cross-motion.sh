#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the motion model and its tests for 64-bit ARM with Debian's cross
# compiler, GoogleTest from Debian's sources, and runs them under qemu: the
# same tests, the same bits as on x86-64. Changes nothing on the system but
# the packages of scripts/packages.txt (installed by scripts/test).
# shellcheck source=SCRIPTDIR/common.sh
source "$(dirname "$0")/common.sh"

dir="$root/build-aarch64"
configure_and_build "$dir" -DVANTRELLO_MOTION_ONLY=ON \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/aarch64-linux-gnu.cmake" \
  -DVANTRELLO_GTEST_SOURCE=/usr/src/googletest -DCMAKE_BUILD_TYPE=Release
grep -q 'Machine: *AArch64' <<<"$(aarch64-linux-gnu-readelf -h "$dir/tests/motion/test_motion")" \
  || fail "$dir/tests/motion/test_motion is not an AArch64 program"
start=$(date +%s%N)
run_tests "$dir"
echo "aarch64 motion tests under qemu: $(( ($(date +%s%N) - start) / 1000000 )) ms"
