#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the folder `scripts/package all` leaves: the nine files and nothing
# else, their checksums, each package for its processor, the handbook in the
# Windows zip and the same handbook in the Debian package.
# Usage: check_all_files.sh FOLDER
set -euo pipefail
out=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$out"
names=$(LC_ALL=C ls)
expected=$(LC_ALL=C printf '%s\n' Handbuch.html SHA256SUMS Vantrello-*-setup.exe Vantrello-*.msi Vantrello-*-windows.zip Vantrello-*-web.zip Vantrello-*-web.html \
  vantrello_*_amd64.deb vantrello_*_arm64.deb | LC_ALL=C sort)
[ "$names" = "$expected" ] || fail "$out holds: $names"
[ "$(wc -l <SHA256SUMS)" -eq 8 ] || fail "SHA256SUMS does not name the eight files"
sha256sum --quiet -c SHA256SUMS || fail "a checksum does not match"
for arch in amd64 arm64; do
  [ "$(dpkg-deb -f vantrello_*_"$arch".deb Architecture)" = "$arch" ] || fail "the $arch package is not marked $arch"
done
file Vantrello-*-setup.exe | grep -q 'PE32+ executable (GUI) x86-64' || fail "the installer is no 64-bit Windows program"
grep -qx 'Vantrello-web/index.html' < <(unzip -Z1 Vantrello-*-web.zip) || fail "the browser's zip lacks its page"
grep -q 'WebAssembly' Vantrello-*-web.html || fail "the single page for the browser holds no program"
grep -q 'Handbuch.html' < <(msiinfo export Vantrello-*.msi File) || fail "the MSI lacks the handbook"
listing=$(unzip -Z1 Vantrello-*-windows.zip)
for f in Vantrello/vantrello.exe Vantrello/Handbuch.html Vantrello/COPYING.txt; do
  grep -qx "$f" <<<"$listing" || fail "the zip lacks $f"
done
unzip -p Vantrello-*-windows.zip Vantrello/Handbuch.html | cmp -s - Handbuch.html ||
  fail "the zip's handbook is not Handbuch.html"
dpkg-deb --fsys-tarfile vantrello_*_amd64.deb | tar -xO ./usr/share/doc/vantrello/Handbuch.html | cmp -s - Handbuch.html ||
  fail "the Debian package's handbook is not Handbuch.html"
echo "all files: $(tr '\n' ' ' <<<"$names")"
