#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The package list's sections hold what each script needs and no more:
# building the package installs no test tool, running installs no compiler,
# and only a build for 64-bit ARM installs the cross compiler and qemu.
set -euo pipefail
source_dir=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$source_dir/scripts/common.sh"
build=$(packages_of build)
run=$(packages_of run)
test=$(packages_of test)
cross=$(packages_of cross)
windows=$(packages_of windows)
docs=$(packages_of docs)
web=$(packages_of web)
for section in build run test cross windows docs web; do
  [ -n "${!section}" ] || fail "the [$section] section is empty"
done
for tool in xvfb openbox xdotool imagemagick libgtest-dev libbenchmark-dev lintian; do
  if grep -qx "$tool" <<<"$build"$'\n'"$run"; then fail "$tool is not a build or run need"; fi
  grep -qx "$tool" <<<"$test" || fail "$tool is missing from the test needs"
done
for tool in g++ cmake qt6-base-dev; do
  if grep -qx "$tool" <<<"$run"; then fail "$tool is not a run need"; fi
done
for tool in g++-aarch64-linux-gnu qemu-user-static; do
  if grep -qx "$tool" <<<"$build"$'\n'"$run"$'\n'"$test"; then fail "$tool is only needed for 64-bit ARM"; fi
  grep -qx "$tool" <<<"$cross" || fail "$tool is missing from the cross needs"
done
for tool in g++-mingw-w64-x86-64-posix nsis wine64; do
  if grep -qx "$tool" <<<"$build"$'\n'"$run"$'\n'"$test"$'\n'"$cross"; then fail "$tool is only needed for Windows"; fi
  grep -qx "$tool" <<<"$windows" || fail "$tool is missing from the Windows needs"
done
for tool in emscripten chromium chromium-driver python3-selenium; do
  if grep -qx "$tool" <<<"$build"$'\n'"$run"$'\n'"$test"$'\n'"$cross"$'\n'"$windows"; then
    fail "$tool is only needed for the browser"
  fi
  grep -qx "$tool" <<<"$web" || fail "$tool is missing from the web needs"
done
grep -qx qt6-translations-l10n <<<"$run" || fail "Qt's translations are a run need"
# scripts/run builds no handbook, so it installs no pandoc.
if grep -qx pandoc <<<"$build"$'\n'"$run"; then fail "pandoc is only needed for the handbook"; fi
grep -qx pandoc <<<"$docs" || fail "pandoc is missing from the handbook's needs"
duplicates=$(sort <<<"$build"$'\n'"$run"$'\n'"$test"$'\n'"$cross"$'\n'"$windows"$'\n'"$docs" | uniq -d)
[ -z "$duplicates" ] || fail "listed twice: $duplicates"
echo "package list: $(wc -l <<<"$build") build, $(wc -l <<<"$run") run, $(wc -l <<<"$test") test, $(wc -l <<<"$cross") cross, $(wc -l <<<"$windows") Windows, $(wc -l <<<"$docs") handbook needs"
