# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by scripts/run, scripts/test and scripts/package: installs what is
# missing and builds.
# shellcheck shell=bash
set -Eeuo pipefail
# CI shows only the tail of the output: a failing command says so itself.
trap 'echo "FAILED (exit $?): $BASH_COMMAND  [${BASH_SOURCE[0]##*/}:$LINENO]" >&2' ERR

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# The usual limits where they are set, else every processor.
build_jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
test_jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}
# One set of flags for build/, whether scripts/run or scripts/test made it, so
# that neither rebuilds what the other built. A fresh build/ from scripts/run
# leaves the tests out (they need GoogleTest, which scripts/run does not
# install); scripts/test turns them on, which adds targets and rebuilds nothing
# of the program.
build_flags=(-DVANTRELLO_WERROR=ON)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; return; fi
  if ! command -v sudo >/dev/null; then
    echo "Installing packages needs root: run this as root, or install sudo (as root: apt-get install sudo)." >&2
    return 1
  fi
  sudo "$@"
}

# packages_of SECTION...: the names listed under those sections of
# scripts/packages.txt.
packages_of() {
  local wanted=" $* " section="" line
  while read -r line; do
    line=${line%%#*}
    line=${line//[[:space:]]/}
    case $line in
      '') ;;
      \[*\]) section=${line:1:-1} ;;
      *) if [[ $wanted == *" $section "* ]]; then echo "$line"; fi ;;
    esac
  done <"$root/scripts/packages.txt"
}

# install_missing SECTION...: installs the packages of those sections that are
# not installed yet; does nothing (and asks for nothing) when all are there.
install_missing() {
  local p missing=()
  for p in $(packages_of "$@"); do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get -o DPkg::Lock::Timeout=600 update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -q --no-install-recommends "${missing[@]}"
  fi
}

# ensure_locale NAME: makes the locale NAME (de_DE.UTF-8) available, through
# /etc/locale.gen and locale-gen (as root), when the system lacks it; asks for
# nothing when it is there.
ensure_locale() {
  local name=$1
  local listed=${name%%.*}.utf8
  if locale -a 2>/dev/null | grep -qix "$listed"; then return; fi
  echo "Generating the locale $name"
  as_root sed -i "s/^# *\($name UTF-8\)\$/\1/" /etc/locale.gen
  grep -qx "$name UTF-8" /etc/locale.gen || echo "$name UTF-8" | as_root tee -a /etc/locale.gen >/dev/null
  as_root locale-gen
}

# generated DIR: whether a configure of DIR got as far as generating its build
# system (CMake writes the target list last).
generated() { [ -f "$1/CMakeFiles/TargetDirectories.txt" ]; }

# configure DIR [-DNAME=VALUE...]: makes DIR a Ninja build directory, or takes
# the one that is there, whatever generator made it, and sets the options it
# lacks.
configure() {
  local dir=$1; shift
  local cache=$dir/CMakeCache.txt option stale=()
  # A configure that failed leaves a cache but no generated build system: start
  # that one again from the beginning.
  if [ -f "$cache" ] && ! generated "$dir"; then
    echo "$dir was left half configured by an earlier failure; configuring it anew."
    rm -f "$cache"
  fi
  if [ ! -f "$cache" ]; then
    cmake -S "$root" -B "$dir" -G Ninja "$@" || {
      rm -f "$cache"
      echo "Configuring $dir failed (see above); the next call configures it anew." >&2
      return 1
    }
    return
  fi
  # The commands printed for the user to copy carry the folder quoted.
  local quoted
  quoted=$(printf %q "$dir")
  if grep -q '^CMAKE_CONFIGURATION_TYPES:' "$cache"; then
    cat >&2 <<TXT
$dir was made with a multi-configuration generator ($(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$cache")).
These scripts build one configuration. Remove it (rm -rf $quoted) to let them make
a new one, or build it yourself: cmake --build $quoted --config RelWithDebInfo
TXT
    return 1
  fi
  for option in "$@"; do
    option=${option#-D}
    grep -q -x "${option%%=*}:[A-Z]*=${option#*=}" "$cache" || stale+=("-D$option")
  done
  if [ ${#stale[@]} -gt 0 ]; then
    cmake -S "$root" -B "$dir" "${stale[@]}" || {
      echo "$dir cannot be configured again; remove it (rm -rf $quoted) and run this again." >&2
      return 1
    }
  fi
}

# configure_for_run DIR / configure_for_test DIR: build/ as scripts/run and
# scripts/test take it.
configure_for_run() {
  local fresh=()
  generated "$1" || fresh=(-DBUILD_TESTING=OFF)
  configure "$1" "${build_flags[@]}" "${fresh[@]}"
}
configure_for_test() {
  configure "$1" -DBUILD_TESTING=ON "${build_flags[@]}"
}

# configure_and_build DIR [-DNAME=VALUE...]
configure_and_build() {
  configure "$@"
  echo "Building $1"
  cmake --build "$1" --parallel "$build_jobs"
}

# exit_tick: the "Laufende nach Takt N" line of a smoke run's output on stdin.
exit_tick() { grep -o 'Laufende nach Takt [0-9]*' || true; }

# linux_exit_tick: the exit tick of the x86-64 smoke run, the one every other
# platform's run must end at; its program is built once in
# build-package-amd64/ when missing.
linux_exit_tick() {
  local program="$root/build-package-amd64/tests/smoke/vantrello_smoke" output
  if [ ! -x "$program" ]; then
    echo "building the x86-64 smoke-run program for the reference" >&2
    env -u DEB_HOST_ARCH "$root/packaging/build-deb" "$root/build-package-amd64" -DVANTRELLO_SMOKE=ON >/dev/null
  fi
  output=$(QT_QPA_PLATFORM=offscreen "$program" 2>&1) ||
    { echo "$output" >&2; echo "FAIL: the x86-64 smoke run failed" >&2; return 1; }
  exit_tick <<<"$output"
}

# run_tests DIR: the whole suite of DIR.
run_tests() {
  echo "Testing $1"
  ctest --test-dir "$1" --output-on-failure -j "$test_jobs"
}
