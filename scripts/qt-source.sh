# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the scripts that build a Qt of their own (windows-qt.sh,
# web-qt.sh): fetches and unpacks Debian's qt6-base source of one version.
# The source comes through a private apt state that lists deb-src entries for
# the archives the machine already uses; the machine's own apt setup and its
# architectures stay as they are.
# shellcheck shell=bash

# fetch_qt_source WORK VERSION: unpacks qt6-base VERSION into WORK/src, with
# its logs in WORK; returns non-zero after showing what went wrong.
fetch_qt_source() {
  local work=$1 version=$2 list
  local apt_dir="$work/apt"
  mkdir -p "$apt_dir"/etc/apt/{sources.list.d,preferences.d,apt.conf.d} "$apt_dir"/var/lib/apt/lists/partial \
           "$apt_dir"/var/cache/apt/archives/partial "$apt_dir"/var/lib/dpkg
  touch "$apt_dir/var/lib/dpkg/status"
  for list in /etc/apt/sources.list.d/*.sources; do
    [ -f "$list" ] && sed 's/^Types:.*/Types: deb-src/' "$list" >"$apt_dir/etc/apt/sources.list.d/${list##*/}"
  done
  for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$list" ] && sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$list" >"$apt_dir/etc/apt/sources.list.d/${list##*/}.list"
  done
  local apt_src=(-o Dir="$apt_dir" -o Dir::State::status="$apt_dir/var/lib/dpkg/status"
                 -o Dir::Etc::TrustedParts=/etc/apt/trusted.gpg.d -o Dir::Etc::Trusted=/etc/apt/trusted.gpg
                 -o Acquire::Retries=3 -o APT::Sandbox::User=root)
  echo "downloading the qt6-base $version source (about 46 MB)" >&2
  apt-get "${apt_src[@]}" update -q >"$work/apt.log" 2>&1 ||
    { tail -20 "$work/apt.log" >&2; echo "FAIL: apt-get update of the source lists" >&2; return 1; }
  (cd "$work" && apt-get "${apt_src[@]}" source --download-only "qt6-base=$version") >>"$work/apt.log" 2>&1 ||
    { tail -20 "$work/apt.log" >&2; echo "FAIL: apt-get source qt6-base=$version" >&2; return 1; }
  dpkg-source --no-check -x "$work"/qt6-base_*.dsc "$work/src" >"$work/unpack.log" 2>&1 ||
    { tail -20 "$work/unpack.log" >&2; echo "FAIL: unpacking the qt6-base source" >&2; return 1; }
}

# build_qt WORK NAME: builds the Qt configured in WORK/build, installs it into
# WORK/install and gives it Debian's German texts of Qt (a Qt built here has
# none of its own); NAME ("Windows", "WebAssembly") names it in the messages.
build_qt() {
  local work=$1 name=$2 start jobs=${VANTRELLO_QT_JOBS:-$build_jobs}
  start=$(date +%s)
  echo "building Qt for $name with $jobs jobs (log: $work/build.log)" >&2
  cmake --build "$work/build" --parallel "$jobs" >"$work/build.log" 2>&1 ||
    { grep -A25 '^FAILED: ' "$work/build.log" | head -80 >&2; echo "FAIL: building (log: $work/build.log)" >&2; return 1; }
  cmake --install "$work/build" >"$work/install.log" 2>&1 ||
    { tail -20 "$work/install.log" >&2; echo "FAIL: installing" >&2; return 1; }
  grep -q . "$work/install/lib/cmake/Qt6/qt.toolchain.cmake" || { echo "FAIL: no qt.toolchain.cmake" >&2; return 1; }
  mkdir -p "$work/install/translations"
  cp /usr/share/qt6/translations/qtbase_de.qm "$work/install/translations/" ||
    { echo "FAIL: no qtbase_de.qm (qt6-translations-l10n)" >&2; return 1; }
  echo "Qt for $name built in $(( $(date +%s) - start )) s with $jobs jobs on $(nproc) cores" >&2
}
