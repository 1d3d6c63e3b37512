#!/usr/bin/env bash
# Builds the .deb from a built tree, then checks its file list, its declared
# run-time dependencies, and the installed program: it resolves its libraries,
# holds no path of the build machine, links no network library, and starts.
set -euo pipefail
build=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log") \
  || { cat "$work/cpack.log"; fail "cpack did not build the package"; }
deb=$(ls "$work"/out/vantrello_*.deb)

files=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for f in ./usr/bin/vantrello ./usr/share/applications/vantrello.desktop \
         ./usr/share/icons/hicolor/scalable/apps/vantrello.svg \
         ./usr/share/icons/hicolor/48x48/apps/vantrello.png \
         ./usr/share/icons/hicolor/256x256/apps/vantrello.png; do
  grep -qx "$f" <<<"$files" || fail "the package lacks $f"
done
if grep -E '\.(a|h|cmake)$|/include/|/tests?/' <<<"$files"; then fail "the package holds build files"; fi

depends=$(dpkg-deb -f "$deb" Depends)
for d in libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-liberation; do
  grep -q "$d" <<<"$depends" || fail "Depends lacks $d: $depends"
done
if grep -E -- '-dev|cmake|ninja|g\+\+|googletest|xvfb' <<<"$depends"; then fail "Depends names build tools"; fi

dpkg-deb -x "$deb" "$work/root"
program="$work/root/usr/bin/vantrello"
ldd "$program" >"$work/ldd"
if grep -q 'not found' "$work/ldd"; then cat "$work/ldd"; fail "unresolved libraries"; fi
if grep -q -i 'network' "$work/ldd"; then fail "the program links a network library"; fi
for p in "$build" "$source_dir"; do
  if strings "$program" | grep -q -F "$p"; then fail "the program holds the build machine's path $p"; fi
done

# It starts, and writes nothing into a home of its own while it runs.
home="$work/home"
mkdir -p "$home"
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" \
  XDG_RUNTIME_DIR="$home/run" QT_QPA_PLATFORM=offscreen "$program" >"$work/run.log" 2>&1 &
pid=$!
sleep 2
kill -0 "$pid" 2>/dev/null || { cat "$work/run.log"; fail "the installed program did not stay up"; }
kill "$pid"
wait "$pid" 2>/dev/null || true
written=$(find "$home" -type f)
[ -z "$written" ] || fail "the program wrote files: $written"
echo "package ok: $(basename "$deb"), $(stat -c %s "$deb") bytes"
