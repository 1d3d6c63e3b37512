# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by every script in scripts/: installs what is missing, builds, and
# runs the steps of a stage.
# shellcheck shell=bash
set -Eeuo pipefail
# Under pipefail, `cmd | grep -q` fails when grep stops reading early and cmd
# dies writing: such checks read `grep -q ... < <(cmd)` instead.
# CI shows only the tail of the output: a failing command says so itself.
report_errors() {
  trap 'echo "FAILED (exit $?): $BASH_COMMAND  [${BASH_SOURCE[0]##*/}:$LINENO]" >&2' ERR
}
report_errors

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# The usual limits where they are set, else every processor.
build_jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
test_jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}
# One set of flags for build/, whether scripts/run or scripts/test made it, so
# that neither rebuilds what the other built. A fresh build/ from scripts/run
# leaves the tests out (they need GoogleTest, which scripts/run does not
# install); scripts/test turns them on, which adds targets and rebuilds nothing
# of the program. build/ also holds the smoke-run program, whose run is the
# reference of the other platforms' runs.
build_flags=(-DVANTRELLO_WERROR=ON -DVANTRELLO_SMOKE=ON)

# Messages name the script they come from. A script whose output is a result
# (the folder of a Qt it built) sets say_fd=2. A caller that has its own fail
# keeps it.
script_name=${0##*/}
script_name=${script_name%.sh}
say_fd=1
say() { echo "$script_name: $*" >&"$say_fd"; }
if ! declare -F fail >/dev/null; then
  fail() {
    echo "FAIL: $script_name: $*" >&2
    exit 1
  }
fi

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
  if grep -qix "$listed" < <(locale -a 2>/dev/null); then return; fi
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

# same_exit_tick WHERE OUTPUT REFERENCE: the smoke run's OUTPUT ends at the
# tick of the REFERENCE run's output, or the script fails saying so.
same_exit_tick() {
  local tick reference
  tick=$(exit_tick <<<"$2")
  reference=$(exit_tick <<<"$3")
  if [ -z "$tick" ] || [ "$tick" != "$reference" ]; then
    fail "the exit tick $1 (${tick:-none}) is not the x86-64 Linux one (${reference:-none})"
  fi
}

# linux_build TARGET...: builds TARGET... in build/, the plain x86-64 build
# whose programs are the references of the other platforms'; a build/ that
# is not there yet is configured as scripts/run makes it.
linux_build() {
  { configure_for_run "$root/build" && cmake --build "$root/build" --parallel "$build_jobs" --target "$@"; } >&2 ||
    fail "building $* in build/"
}

# linux_smoke_run: the output of the x86-64 smoke run (build/'s), the one
# every other platform's run must end as.
linux_smoke_run() {
  local output
  linux_build vantrello_smoke
  output=$(QT_QPA_PLATFORM=offscreen "$root/build/tests/smoke/vantrello_smoke" 2>&1) ||
    { echo "$output" >&2; fail "the x86-64 smoke run failed"; }
  echo "$output"
}

# run_tests DIR: the whole suite of DIR.
run_tests() {
  echo "Testing $1"
  ctest --test-dir "$1" --output-on-failure -j "$test_jobs"
}

# The stages (scripts/windows-tests.sh, scripts/web-tests.sh) are made of
# steps, each named, timed and summed up; stage_title heads the summary.
stage_title=$script_name
stage_summary=()
print_summary() {
  echo "$stage_title:"
  printf '  %s\n' "${stage_summary[@]}"
}

# step NAME COMMAND...: runs COMMAND as one step of the stage. It runs in a
# subshell with set -e that is not tested by a condition (which would switch
# set -e off inside), so any command failing inside it fails the step. A
# failure ends the stage with the summary so far. `note TEXT` inside a step
# adds TEXT to its line of the summary.
step() {
  local name=$1 start=$SECONDS status text
  shift
  say "== $name"
  step_notes=$(mktemp)
  trap - ERR
  set +e
  (
    report_errors
    set -e
    "$@"
  )
  status=$?
  set -e
  report_errors
  text=$(cat "$step_notes")
  rm -f "$step_notes"
  if [ "$status" -ne 0 ]; then
    stage_summary+=("$name: FAILED (exit $status after $((SECONDS - start)) s)")
    echo "FAIL: $stage_title, step \"$name\" failed with exit $status" >&2
    print_summary >&2
    exit 1
  fi
  stage_summary+=("$name: passed in $((SECONDS - start)) s${text:+, $text}")
}
note() { printf '%s' "$*" >>"$step_notes"; }

# project_version: the program's version, from CMakeLists.txt.
project_version() {
  local version
  version=$(sed -n 's/^project(Vantrello VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
  [ -n "$version" ] || fail "no version in CMakeLists.txt"
  echo "$version"
}

# zip_folder DIR ZIP: DIR as ZIP, the same bytes whenever it is made: every
# time stamp in DIR is the last commit's, the entries in one order.
zip_folder() {
  local dir=$1 zip_file=$2 stamp
  stamp=$(git -C "$root" log -1 --format=%ct 2>/dev/null || echo 0)
  find "$dir" -exec touch -h -d "@$stamp" {} + && rm -f "$zip_file" &&
    (cd "$(dirname "$dir")" && find "$(basename "$dir")" | LC_ALL=C sort | zip -q -X -9 "$zip_file" -@)
}

# windows_dll_dirs QT: the folders, one a line, that hold the DLLs a Windows
# build loads: the Windows Qt's and mingw's.
windows_dll_dirs() {
  printf '%s\n' "$1/bin" "$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")" \
    /usr/x86_64-w64-mingw32/lib
}

# configure_windows DIR QT [-DNAME=VALUE...]: DIR configured for 64-bit
# Windows with mingw-w64 and the Windows Qt in QT (scripts/windows-qt.sh).
configure_windows() {
  local dir=$1 qt=$2
  shift 2
  configure "$dir" -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/x86_64-w64-mingw32.cmake" -DCMAKE_BUILD_TYPE=Release \
    -DVANTRELLO_BENCH=OFF -DVANTRELLO_WERROR=ON "$@"
}

# private_apt DIR TYPE: an apt state of its own in DIR (sources, lists, cache
# and an empty dpkg status) with TYPE entries ("deb" or "deb-src") for the
# archives this machine uses. The machine's own apt setup, its architectures
# and installed packages stay as they are.
private_apt() {
  local dir=$1 type=$2 list
  mkdir -p "$dir"/etc/apt/{sources.list.d,preferences.d,apt.conf.d} "$dir"/var/lib/apt/lists/partial \
    "$dir"/var/cache/apt/archives/partial "$dir"/var/lib/dpkg
  touch "$dir/var/lib/dpkg/status"
  for list in /etc/apt/sources.list.d/*.sources; do
    if [ -f "$list" ]; then
      sed "s/^Types:.*/Types: $type/" "$list" >"$dir/etc/apt/sources.list.d/${list##*/}"
    fi
  done
  for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    if [ -f "$list" ]; then
      sed -n "s/^[[:space:]]*deb[[:space:]]/$type /p" "$list" >"$dir/etc/apt/sources.list.d/${list##*/}.list"
    fi
  done
}

# private_apt_get DIR ARGUMENT...: apt-get on the apt state in DIR.
private_apt_get() {
  local dir=$1
  shift
  apt-get -o Dir="$dir" -o Dir::State::status="$dir/var/lib/dpkg/status" \
    -o Dir::Etc::TrustedParts=/etc/apt/trusted.gpg.d -o Dir::Etc::Trusted=/etc/apt/trusted.gpg \
    -o Acquire::Retries=3 -o APT::Sandbox::User=root "$@"
}
