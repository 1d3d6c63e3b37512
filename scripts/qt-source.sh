# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the scripts that build a Qt of their own (windows-qt.sh,
# web-qt.sh): the host Qt's version, the cache, and Debian's qt6-base source
# of that version fetched and unpacked.
# The source comes through a private apt state (private_apt in common.sh)
# that lists deb-src entries for the archives the machine already uses.
# shellcheck shell=bash

# For the scripts that source this (shellcheck sees no use here): their
# output is the folder of their Qt; the host Qt's version, whose tools (moc,
# rcc, uic) build for the other platform; the cache outside the clone.
# shellcheck disable=SC2034
say_fd=2
# shellcheck disable=SC2034
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null) || fail "qt6-base-dev is not installed"
# shellcheck disable=SC2034
cache="${XDG_CACHE_HOME:-$HOME/.cache}/vantrello"

# fetch_qt_source WORK VERSION: unpacks qt6-base VERSION into WORK/src, with
# its logs in WORK; fails showing what went wrong.
fetch_qt_source() {
  local work=$1 version=$2
  private_apt "$work/apt" deb-src
  echo "downloading the qt6-base $version source (about 46 MB)" >&2
  private_apt_get "$work/apt" update -q >"$work/apt.log" 2>&1 ||
    { tail -20 "$work/apt.log" >&2; fail "apt-get update of the source lists"; }
  (cd "$work" && private_apt_get "$work/apt" source --download-only "qt6-base=$version") >>"$work/apt.log" 2>&1 ||
    { tail -20 "$work/apt.log" >&2; fail "apt-get source qt6-base=$version"; }
  dpkg-source --no-check -x "$work"/qt6-base_*.dsc "$work/src" >"$work/unpack.log" 2>&1 ||
    { tail -20 "$work/unpack.log" >&2; fail "unpacking the qt6-base source"; }
}

# build_qt WORK NAME: builds the Qt configured in WORK/build, installs it into
# WORK/install and gives it Debian's German texts of Qt (a Qt built here has
# none of its own); NAME ("Windows", "WebAssembly") names it in the messages.
# Fails showing what went wrong.
build_qt() {
  local work=$1 name=$2 start jobs=${VANTRELLO_QT_JOBS:-$build_jobs}
  start=$(date +%s)
  echo "building Qt for $name with $jobs jobs (log: $work/build.log)" >&2
  cmake --build "$work/build" --parallel "$jobs" >"$work/build.log" 2>&1 ||
    { grep -A25 '^FAILED: ' "$work/build.log" | head -80 >&2; fail "building (log: $work/build.log)"; }
  cmake --install "$work/build" >"$work/install.log" 2>&1 ||
    { tail -20 "$work/install.log" >&2; fail "installing"; }
  grep -q . "$work/install/lib/cmake/Qt6/qt.toolchain.cmake" || fail "no qt.toolchain.cmake"
  mkdir -p "$work/install/translations"
  cp /usr/share/qt6/translations/qtbase_de.qm "$work/install/translations/" ||
    fail "no qtbase_de.qm (qt6-translations-l10n)"
  echo "Qt for $name built in $(( $(date +%s) - start )) s with $jobs jobs on $(nproc) cores" >&2
}
