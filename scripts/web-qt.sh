#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds a static Qt for WebAssembly (Core, Gui, Widgets, no threads) from
# Debian's own qt6-base source (scripts/qt-source.sh) with Debian's
# emscripten, once per machine, and prints the folder it is installed in. As
# for the Windows Qt, the folder is a cache outside the clone, named by the
# Qt version and a hash of the options and patches (packaging/web/patches),
# built in a temporary folder beside it and renamed only when complete.
#
# The folder also holds what Qt's build and the program's expect of an
# emscripten SDK: emsdk/ with a .emscripten file naming Debian's emscripten,
# and a writable copy of its prebuilt library cache (Debian's is frozen). A
# build uses it through the variables `web-qt.sh --env` prints.
# shellcheck source=SCRIPTDIR/common.sh
source "$(dirname "$0")/common.sh"
# shellcheck source=SCRIPTDIR/qt-source.sh
source "$(dirname "$0")/qt-source.sh"

em_version=$(dpkg-query -W -f='${Version}' emscripten 2>/dev/null) || fail "emscripten is not installed"
patches=("$root"/packaging/web/patches/*.patch)
# The program draws with the Fusion style and needs no network, SQL, XML,
# D-Bus, printing or concurrency; threads would need cross-origin isolation
# headers from every web server.
options=(
  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DFEATURE_thread=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_dbus=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF -DFEATURE_testlib=OFF
  -DFEATURE_icu=OFF -DFEATURE_zstd=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_pdf=OFF
  -DFEATURE_textodfwriter=OFF
)
key=$( (printf '%s\n' "${options[@]}" "emscripten $em_version"; cat "${patches[@]}") | sha256sum | cut -c1-10)
prefix="$cache/qt-$qt_version-wasm-$key"

# make_emsdk DIR: the SDK layout Qt looks for, over Debian's emscripten.
make_emsdk() {
  local sdk=$1 entry
  mkdir -p "$sdk/upstream/emscripten" "$sdk/cache"
  for entry in /usr/share/emscripten/*; do
    [ "${entry##*/}" = cache ] || ln -s "$entry" "$sdk/upstream/emscripten/"
  done
  for entry in emcc em++ emar emranlib em-config; do
    ln -s "/usr/bin/$entry" "$sdk/upstream/emscripten/$entry"
  done
  cp -a /usr/share/emscripten/cache/. "$sdk/cache/"
  sed -e "s|^EMSCRIPTEN_ROOT = .*|EMSCRIPTEN_ROOT = 'upstream/emscripten'|" \
      -e 's|^FROZEN_CACHE = .*|FROZEN_CACHE = False|' /usr/share/emscripten/.emscripten >"$sdk/.emscripten"
  printf "\nCACHE = '%s'\n" "$sdk/cache" >>"$sdk/.emscripten"
}

# emsdk_env SDK: the variables a build with this SDK needs. Emscripten's
# loader under node 18 and later fetches the .wasm unless node's fetch is off;
# a node that is not Debian's finds Debian's JavaScript modules so.
emsdk_env() {
  echo "EMSDK=$1 EM_CONFIG=$1/.emscripten EM_CACHE=$1/cache NODE_PATH=/usr/share/nodejs NODE_OPTIONS=--no-experimental-fetch"
}

if [ -f "$prefix/lib/cmake/Qt6/qt.toolchain.cmake" ]; then
  say "using the wasm Qt built before in $prefix"
  if [ "${1:-}" = --env ]; then emsdk_env "$prefix/emsdk"; else echo "$prefix"; fi
  exit 0
fi

mkdir -p "$cache"
# What an interrupted or failed build left (not the Windows Qt's .qt-build.*).
rm -rf "$cache"/.qt-wasm-build.*
work=$(mktemp -d "$cache/.qt-wasm-build.XXXXXX")
say "building Qt $qt_version for WebAssembly in $work (once per machine; about 20 CPU-minutes)"
fetch_qt_source "$work" "$qt_version"
for patch in "${patches[@]}"; do
  patch -d "$work/src" -p1 --forward --quiet <"$patch" || fail "applying ${patch##*/}"
done
make_emsdk "$work/install/emsdk"
# shellcheck disable=SC2046
export $(emsdk_env "$work/install/emsdk")

say "configuring (log: $work/configure.log)"
start=$(date +%s)
cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_INSTALL_PREFIX="$work/install" -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake" \
  "${options[@]}" >"$work/configure.log" 2>&1 ||
  { tail -40 "$work/configure.log" >&2; fail "configuring the wasm Qt"; }
say "configured in $(( $(date +%s) - start )) s"
build_qt "$work" WebAssembly
# The SDK's .emscripten names its cache by its final place.
sed -i "s|^CACHE = .*|CACHE = '$prefix/emsdk/cache'|" "$work/install/emsdk/.emscripten"
rm -rf "$prefix"
mv "$work/install" "$prefix"
rm -rf "$work"
if [ "${1:-}" = --env ]; then emsdk_env "$prefix/emsdk"; else echo "$prefix"; fi
