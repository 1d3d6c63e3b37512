#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The stages' step runner (step in scripts/common.sh): a command that fails
# anywhere inside a step fails the step and ends the stage with its summary;
# a step that passes adds its line and note, and the stage goes on.
# Usage: check_stage_steps.sh SOURCE_DIR WORK_DIR
set -euo pipefail
source_dir=$1
work=$2
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
rm -rf "$work" && mkdir -p "$work"

# stage BODY: a stage of one step that runs BODY; its output in $work/out.
stage() {
  bash -c 'source "$1/scripts/common.sh"
           stage_title="probe stage"
           eval "body() { $2; }"
           step "probe step" body
           echo "the stage went on"
           print_summary' probe "$source_dir" "$1" >"$work/out" 2>&1
}

# Each case: what the step does, then whether the step passes or fails.
while read -r line; do
  body=${line% *} expected=${line##* }
  status=0
  stage "$body" || status=$?
  grep -q begun "$work/out" || { cat "$work/out"; fail "[$body] the step did not run"; }
  if [ "$expected" = fails ]; then
    [ "$status" -ne 0 ] || { cat "$work/out"; fail "[$body] the stage passed"; }
    if grep -q -e reached -e 'the stage went on' "$work/out"; then
      cat "$work/out"
      fail "[$body] the stage went on after the failing command"
    fi
    grep -q '^  probe step: FAILED (exit [1-9]' "$work/out" || { cat "$work/out"; fail "[$body] no failure in the summary"; }
  else
    [ "$status" -eq 0 ] || { cat "$work/out"; fail "[$body] the stage failed"; }
    grep -q -x 'the stage went on' "$work/out" || { cat "$work/out"; fail "[$body] the stage stopped"; }
    grep -q -E '^  probe step: passed in [0-9]+ s, two notes$' "$work/out" ||
      { cat "$work/out"; fail "[$body] the summary lacks the step's line and notes"; }
  fi
done <<'CASES'
echo begun; false; echo reached fails
echo begun; fail "on purpose"; echo reached fails
echo begun; false | cat; echo reached fails
echo begun; value=$(false); echo reached "$value" fails
inner() { false; echo reached; }; echo begun; inner fails
echo begun; note two; note " notes" passes
CASES
rm -rf "$work"
echo "stage steps: a failing command fails its step"
