#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every test of the build carries exactly one label, one of those
# docs/testing.md names, and every label it names selects tests, but those
# this build has no tests of. No label's name holds another's, so
# `ctest -L NAME` (a pattern) selects that label's tests alone.
# Usage: check_labels.sh BUILD_DIR SOURCE_DIR [LABEL_WITHOUT_TESTS_HERE...]
set -euo pipefail
build=$1 source_dir=$2
shift 2
fail() { echo "FAIL: $*" >&2; exit 1; }
# is_one_of WORD LIST...: whether WORD is one of LIST. No pipe into grep -q,
# whose early exit would fail the writer under pipefail.
is_one_of() {
  local word=$1 item
  shift
  for item; do [ "$item" = "$word" ] && return 0; done
  return 1
}
mapfile -t known < <(tr '\n' ' ' <"$source_dir/docs/testing.md" | grep -oE 'The labels are [^;.]*' |
  grep -oE "\`[a-z0-9_-]+\`" | tr -d "\`")
[ ${#known[@]} -gt 0 ] || fail "docs/testing.md names no labels (\"The labels are ...\")"
for a in "${known[@]}"; do
  for b in "${known[@]}"; do
    [ "$a" != "$b" ] && [[ $b == *"$a"* ]] && fail "the label $a is part of the label $b: ctest -L $a selects both"
  done
done
# "name<TAB>label label ..." for every test.
tests=$(ctest --test-dir "$build" --show-only=json-v1 | python3 -c '
import json, sys
for test in json.load(sys.stdin)["tests"]:
    labels = [l for p in test.get("properties", []) if p["name"] == "LABELS" for l in p["value"]]
    print(test["name"] + "\t" + " ".join(labels))')
[ -n "$tests" ] || fail "the build in $build has no tests"
while IFS=$'\t' read -r name labels; do
  read -r -a own <<<"$labels"
  [ ${#own[@]} -eq 1 ] || fail "$name has ${#own[@]} labels (${labels:-none}), not one"
  is_one_of "${own[0]}" "${known[@]}" ||
    fail "$name has the label ${own[0]}, which docs/testing.md does not name"
done <<<"$tests"
for label in "${known[@]}"; do
  used=$(cut -f2 <<<"$tests" | grep -cxF "$label" || true)
  if is_one_of "$label" "$@"; then
    [ "$used" -eq 0 ] || fail "this build was to have no $label tests, but has $used"
  else
    [ "$used" -gt 0 ] || fail "no test has the label $label"
  fi
done
echo "labels: each of the $(wc -l <<<"$tests") tests has one of ${known[*]}"
