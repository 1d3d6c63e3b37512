#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The web stage of scripts/test: builds the page (scripts/package-web, the
# first time with Qt for WebAssembly into the cache), then
#   - the smoke run under node on the offscreen platform, whose exit tick must
#     be the x86-64 Linux one;
#   - the motion tests built with emscripten and run under node (and, where
#     build-soft/ holds the Linux software-type build, the same result per
#     test as there);
#   - the roads in headless Chromium (tests/web/), on a static server on
#     127.0.0.1.
# Each step's time is printed at the end.
source "$(dirname "$0")/common.sh"

fail() { echo "FAIL: web-tests: $*" >&2; exit 1; }
say() { echo "web-tests: $*"; }
summary=()
timed() {
  local name=$1 start; shift
  start=$(date +%s)
  "$@" || fail "$name"
  summary+=("$name: $(( $(date +%s) - start )) s")
}

install_missing build run test web
qt_step() { "$root/scripts/web-qt.sh" >/dev/null; }
timed "Qt for WebAssembly (built once into the cache)" qt_step
timed "the page (scripts/package-web)" "$root/scripts/package-web"
# shellcheck disable=SC2046
export $("$root/scripts/web-qt.sh" --env 2>/dev/null)
build="$root/build-web-package/build"

smoke_step() {
  local tick_linux result tick_web
  tick_linux=$(linux_exit_tick) || return 1
  result=$(timeout 300 node "$root/tests/web/run_node.js" "$build/tests/smoke/vantrello_smoke.js" \
             -platform offscreen 2>&1) ||
    { echo "$result"; echo "FAIL: the smoke run under node failed" >&2; return 1; }
  echo "$result" | grep -v -e '^QFontDatabase' -e '^Note that Qt' -e 'does not support raise'
  tick_web=$(exit_tick <<<"$result")
  if [ -z "$tick_web" ] || [ "$tick_web" != "$tick_linux" ]; then
    echo "FAIL: the exit tick under node (${tick_web:-none}) is not the x86-64 Linux one (${tick_linux:-none})" >&2
    return 1
  fi
  say "exit tick ${tick_web##* } under node as on x86-64 Linux"
}
timed "smoke run under node" smoke_step

motion="$root/build-web-motion"
motion_build_step() {
  configure_and_build "$motion" -DVANTRELLO_MOTION_ONLY=ON \
    -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DVANTRELLO_GTEST_SOURCE=/usr/src/googletest -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CROSSCOMPILING_EMULATOR=node
}
timed "motion tests built with emscripten" motion_build_step

# results DIR [ctest options]: "name status" lines of a ctest run's JUnit file.
results() {
  /usr/bin/python3 - "$1" <<'PY'
import sys, xml.etree.ElementTree as et
for case in et.parse(sys.argv[1]).getroot().iter('testcase'):
    print(case.get('name'), case.get('status'))
PY
}
motion_step() {
  ctest --test-dir "$motion" --output-on-failure -j "$test_jobs" --output-junit "$motion/motion.xml" || return 1
  local soft="$root/build-soft"
  if [ -f "$soft/CMakeCache.txt" ]; then
    ctest --test-dir "$soft" -j "$test_jobs" -L motion --output-junit "$motion/soft.xml" >/dev/null || return 1
    if ! diff <(results "$motion/soft.xml" | sort) <(results "$motion/motion.xml" | sort); then
      echo "FAIL: the motion tests under node differ from the Linux software-type build (< Linux, > node)" >&2
      return 1
    fi
    say "motion tests under node: the same result per test as build-soft/"
  fi
}
timed "motion tests under node" motion_step

timed "roads in headless Chromium" /usr/bin/python3 "$root/tests/web/roads.py" "$root/build-web-package"

# The strip and the diagram in the page against the Linux program's own
# pictures of them, at device pixel ratio 1 and 2.
reference_step() {
  configure_for_test "$root/build" >/dev/null &&
    cmake --build "$root/build" --parallel "$build_jobs" --target web_reference_pictures >/dev/null
}
timed "the Linux pictures' program (build/)" reference_step
timed "pixels of strip and diagram in headless Chromium" /usr/bin/python3 "$root/tests/web/pixels.py" \
  "$root/build-web-package" "$root/build/tests/web/web_reference_pictures"
timed "the road in Firefox (headless, and on Xvfb)" /usr/bin/python3 "$root/tests/web/firefox.py" \
  "$root/build-web-package"
timed "the Alt keys in Chromium on Xvfb" /usr/bin/python3 "$root/tests/web/chromium_keys.py" \
  "$root/build-web-package"

say "times:"
printf '  %s\n' "${summary[@]}"
