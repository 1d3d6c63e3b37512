#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a small shared Qt for 64-bit Windows (Core, Gui, Widgets, Test) from
# Debian's own qt6-base source with mingw-w64, once per machine, and prints
# the folder it is installed in. The folder is a cache outside the clone,
# named by the Qt source version and a hash of the options, and appears only
# when the build is complete (built in a temporary folder beside it and
# renamed at the end), so an interrupted build is never taken as done.
#
# The source is Debian's (scripts/qt-source.sh). Qt's folders are
# relocatable; a build of the program names its own toolchain file
# (QT_CHAINLOAD_TOOLCHAIN_FILE). The host's Qt tools (moc, rcc, uic) are used
# for the build, so the source must be the host Qt's version.
# shellcheck source=SCRIPTDIR/common.sh
source "$(dirname "$0")/common.sh"
# shellcheck source=SCRIPTDIR/qt-source.sh
source "$(dirname "$0")/qt-source.sh"

toolchain="$root/cmake/x86_64-w64-mingw32.cmake"
# The Windows build needs neither OpenGL nor the network, SQL, D-Bus, printing,
# XML or concurrency modules; Debian's source has no wintab (tablets), and
# Qt 6.4.2's qwindows.dll does not link with DirectWrite 3 on while Direct2D is
# off, nor build with OpenGL off unless its dynamic loading is off too. The
# program draws with the Fusion style, built into Qt Widgets.
options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_opengl=OFF -DFEATURE_vulkan=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF
  -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_tabletevent=OFF -DFEATURE_directwrite3=OFF -DFEATURE_direct2d=OFF
  -DFEATURE_dynamicgl=OFF -DFEATURE_style_windowsvista=OFF -DFEATURE_icu=OFF -DFEATURE_zstd=OFF
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_pdf=OFF -DFEATURE_textodfwriter=OFF
)
key=$( (printf '%s\n' "${options[@]}"; cat "$toolchain") | sha256sum | cut -c1-10)
prefix="$cache/qt-$qt_version-mingw64-$key"
if [ -f "$prefix/lib/cmake/Qt6/qt.toolchain.cmake" ]; then
  say "using the Windows Qt built before in $prefix"
  echo "$prefix"
  exit 0
fi

mkdir -p "$cache"
# What an interrupted or failed build left: about 900 MB each.
rm -rf "$cache"/.qt-build.*
work=$(mktemp -d "$cache/.qt-build.XXXXXX")
say "building Qt $qt_version for Windows in $work (once per machine; about 80 CPU-minutes)"

fetch_qt_source "$work" "$qt_version"

say "configuring (log: $work/configure.log)"
cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_INSTALL_PREFIX="$work/install" -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
  "${options[@]}" >"$work/configure.log" 2>&1 ||
  { tail -40 "$work/configure.log" >&2; fail "configuring the Windows Qt"; }
build_qt "$work" Windows
rm -rf "$prefix"
mv "$work/install" "$prefix"
rm -rf "$work"
echo "$prefix"
