#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The layout the documents give is the tree's: the README's layout block
# lists exactly the top folders, and docs/architecture.md names every file of
# the layers, the scripts, the packaging, the CMake helpers, the benchmarks
# and the documents, and every test folder.
# Usage: check_layout.sh SOURCE_DIR
set -euo pipefail
src=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
cd "$src"
# The tracked files where git knows them; in an exported tree, all but builds.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files=$(git ls-files)
else
  files=$(find . -type f ! -path './.*' ! -path './build*' | sed 's|^\./||')
fi
folders=$(grep / <<<"$files" | cut -d/ -f1 | grep -v '^\.' | LC_ALL=C sort -u)
listed=$(sed -n '/^<!-- layout:/,/^<!-- end of layout -->/p' README.md | sed -n 's|^\([a-z]*\)/ .*|\1|p' | LC_ALL=C sort)
[ -n "$listed" ] || fail "the README has no layout block"
[ "$listed" = "$folders" ] || fail "the README's layout lists
$listed
but the tree's folders are
$folders"

architecture=docs/architecture.md
missing=()
while read -r f; do
  case $f in
    app/* | ui/* | drawing/* | platform/* | motion/*)
      name=$(basename "$f"); name=${name%.*}
      [ "$name" = CMakeLists ] && continue ;;
    docs/bilder/* | packaging/icons/*) name=$(dirname "${f#*/}")/ ;;
    tests/*/*) name=tests/$(cut -d/ -f2 <<<"$f")/ ;;
    bench/* | cmake/* | packaging/* | scripts/* | docs/*)
      name=$(basename "$f")
      [ "$name" = CMakeLists.txt ] && continue
      [ "$f" = docs/architecture.md ] && continue ;;
    *) continue ;;
  esac
  # A file is named by its name, or by its stem in backticks.
  grep -q -F -e "$name" -e "\`${name%.*}\`" "$architecture" || missing+=("$f ($name)")
done <<<"$files"
[ ${#missing[@]} -eq 0 ] || fail "docs/architecture.md does not name: ${missing[*]}"
echo "layout: $(wc -w <<<"$folders") folders, every file named"
