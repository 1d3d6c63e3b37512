#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package twice, in two directories, as it is shipped, and
# checks: both builds give the same bytes; lintian, desktop-file-validate and
# appstreamcli find nothing; the program is hardened and stripped; the
# dependencies are computed and complete; the installed program resolves its
# libraries, holds no path of the build machine, links no network library,
# starts, and writes no file.
# Usage: check_package.sh BUILD_DIR SOURCE_DIR APPLICATION_ID
set -euo pipefail
build=$1
source_dir=$2
here=$build/tests/package
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Two builds of the same commit: kept between runs, so a second run only
# rebuilds what changed. The package needs neither GoogleTest nor Google
# Benchmark (the recipe forbids finding them). The second is built under a
# group-writable umask, as many desktops set it, and must give the same bytes.
for copy in a b; do
  mask=0022
  [ $copy = b ] && mask=0002
  (umask $mask && "$source_dir/packaging/build-deb" "$here/$copy") >"$work/build-$copy.log" 2>&1 \
    || { cat "$work/build-$copy.log"; fail "the package build in $copy (umask $mask) failed"; }
done
deb=$(ls "$here"/a/vantrello_*.deb)
cmp "$deb" "$here"/b/vantrello_*.deb || fail "two builds of the same sources differ"

# lintian: no error and no warning (information tags are shown).
lintian -I "$deb" >"$work/lintian" 2>&1 || true
cat "$work/lintian"
if grep -E '^(E|W):' "$work/lintian"; then fail "lintian reports errors or warnings"; fi

dpkg-deb -c "$deb" | awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x|lrwxrwxrwx)$/' >"$work/modes"
[ ! -s "$work/modes" ] || { cat "$work/modes"; fail "members with other modes than 755 and 644"; }

dpkg-deb -x "$deb" "$work/root"
share=$work/root/usr/share
files=$(dpkg-deb -c "$deb" | awk '{print $NF}')
id=$3
for f in ./usr/bin/vantrello ./usr/share/applications/$id.desktop ./usr/share/metainfo/$id.metainfo.xml \
         ./usr/share/icons/hicolor/scalable/apps/$id.svg ./usr/share/icons/hicolor/48x48/apps/$id.png \
         ./usr/share/icons/hicolor/256x256/apps/$id.png ./usr/share/man/man1/vantrello.1.gz \
         ./usr/share/man/de/man1/vantrello.1.gz ./usr/share/doc/vantrello/copyright \
         ./usr/share/doc/vantrello/changelog.gz ./usr/share/doc/vantrello/Handbuch.html; do
  grep -qx "$f" <<<"$files" || fail "the package lacks $f"
done
if grep -E '\.(a|h|cmake)$|/include/|/tests?/' <<<"$files"; then fail "the package holds build files"; fi
head -1 "$share/doc/vantrello/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' \
  || fail "the copyright file is not machine-readable"
grep -qx 'License: GPL-3.0-or-later' "$share/doc/vantrello/copyright" || fail "the copyright file names no GPL-3.0-or-later"
# The metainfo's own licence, as it declares it.
grep -A2 -x 'Files: packaging/vantrello.metainfo.xml.in' "$share/doc/vantrello/copyright" \
  | grep -qx 'License: CC0-1.0' || fail "the copyright file does not give the metainfo its CC0-1.0"
zcat "$share/man/de/man1/vantrello.1.gz" >"$work/man.de"
grep -q '^\.SH BESCHREIBUNG' "$work/man.de" || fail "the German manual page is not German"
# The handbook opens without the net: one page with its pictures inside, and
# the manual pages and the desktop entry lead to it.
handbook=$share/doc/vantrello/Handbuch.html
grep -q '<h1[^>]*>Vantrello – Handbuch</h1>' "$handbook" || fail "the handbook has no title"
grep -q '<h1[^>]*>Arbeitsblatt' "$handbook" || fail "the handbook lacks the worksheet"
[ "$(grep -o '<img src="data:image/png;base64,' "$handbook" | wc -l)" -ge 4 ] || fail "the handbook's pictures are not inside it"
outside=$(grep -o -E '(src|href)="[^"]*"' "$handbook" | grep -v -E '^(src="data:|href="#)' || true)
[ -z "$outside" ] || fail "the handbook points outside itself: $outside"
zcat "$share/man/man1/vantrello.1.gz" >"$work/man.en"
for page in "$work/man.en" "$work/man.de"; do
  grep -q '/usr/share/doc/vantrello/Handbuch\.html' "$page" || fail "$(basename "$page") does not name the handbook"
done

# Desktop entry and software-centre metadata: no hint, no warning.
desktop=$share/applications/$id.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
grep -qx 'Categories=Education;Physics;' "$desktop" || fail "the desktop entry's categories"
grep -qx 'Exec=xdg-open /usr/share/doc/vantrello/Handbuch.html' "$desktop" || fail "the desktop entry does not open the handbook"
if ! grep -q '^Keywords=.*physics' "$desktop" || ! grep -q '^Keywords\[de\]=.*Physik' "$desktop"; then
  fail "the desktop entry lacks English or German keywords"
fi
out=$(appstreamcli validate --no-net --pedantic --explain "$share/metainfo/$id.metainfo.xml" 2>&1) \
  || fail "appstreamcli validate: $out"
# The one pedantic note allowed: the upper-case letter of the id, which
# installed systems know the program by (desktop entry, icons, settings).
if grep -E '^(E|W|I|P):' <<<"$out" | grep -v '^P: [^ ]* cid-contains-uppercase-letter '; then
  fail "appstreamcli validate: $out"
fi
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$share/metainfo/$id.metainfo.xml" \
  || fail "the metainfo does not launch $id.desktop"

# Dependencies: computed by dpkg-shlibdeps (versioned libc6), plus fonts and
# Qt's translations; no plugin package the program does not load.
depends=$(dpkg-deb -f "$deb" Depends)
for d in 'libc6 (>= ' 'libqt6widgets6 (>= ' 'libqt6gui6 (>= ' 'libqt6core6 (>= ' fonts-liberation qt6-translations-l10n; do
  grep -q -F "$d" <<<"$depends" || fail "Depends lacks $d: $depends"
done
if grep -E -- 'qt6-qpa-plugins|-dev|cmake|ninja|g\+\+|googletest|xvfb' <<<"$depends"; then fail "Depends names what the program does not need"; fi

# Hardening: Debian's flags, full RELRO, bind now, PIE, stack protector, and
# nothing left that a stripped binary does not need.
program=$work/root/usr/bin/vantrello
# (Read into files first: grep -q would end a pipe early.)
readelf -dW "$program" >"$work/dynamic"
readelf -lhSW "$program" >"$work/headers"
readelf --dyn-syms -W "$program" >"$work/symbols"
grep -q 'BIND_NOW' "$work/dynamic" || fail "the program is not linked with -z now"
grep -q 'GNU_RELRO' "$work/headers" || fail "the program has no RELRO segment"
grep -q 'Type:.*DYN' "$work/headers" || fail "the program is not position-independent"
grep -q '__stack_chk_fail' "$work/symbols" || fail "the program has no stack protector"
if grep -E ' \.(comment|note|symtab|debug_[a-z]+) ' "$work/headers"; then fail "the program keeps unneeded sections"; fi
for flag in -D_FORTIFY_SOURCE=2 -fstack-protector-strong -Werror=format-security; do
  grep -q -F -- "$flag" "$here/a/compile_commands.json" || fail "the program is not compiled with $flag"
done

ldd "$program" >"$work/ldd"
if grep -q 'not found' "$work/ldd"; then cat "$work/ldd"; fail "unresolved libraries"; fi
if grep -q -i 'network' "$work/ldd"; then fail "the program links a network library"; fi
strings "$program" >"$work/strings"
for p in "$build" "$source_dir"; do
  if grep -q -F "$p" "$work/strings"; then fail "the program holds the build machine's path $p"; fi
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
echo "package ok: $(basename "$deb"), $(stat -c %s "$deb") bytes, Depends: $depends"
