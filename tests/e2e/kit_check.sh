#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The roads' kit itself, without a window. In shell: a wait returns once its
# command holds and gives up at its deadline, a shorter one on request; a
# failure inside a wait still tells its message and the program's output;
# settled waits for an output that stays; a road started again inside a
# command goes on there once, with its arguments; at its end the road's
# processes and work folder are gone. In Python: fail, poll and the PPM reader.
# Usage: kit_check.sh [PYTHON]
set -euo pipefail
python=${1:-python3}
kit=$(cd "$(dirname "$0")/../../scripts/lib" && pwd)
e2e=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
bad() { echo "FAIL (road kit): $*" >&2; exit 1; }

# road NAME <BODY: a road of its own that begins with the kit.
road() {
  { printf '#!/usr/bin/env bash\nsource %q\n' "$kit/road.sh"; cat; } >"$tmp/$1.sh"
  chmod +x "$tmp/$1.sh"
}

road waits <<'ROAD'
n=0
third() { n=$((n + 1)); [ "$n" -ge 3 ]; }
until_true third || exit 2
deadline=1 until_true false && exit 4
echo "waited $n"
ROAD
[ "$("$tmp/waits.sh")" = "waited 3" ] || bad "until_true: $("$tmp/waits.sh" 2>&1; echo "exit $?")"

road fails <<'ROAD'
echo "what the program said" >"$work/program.log"
inside() { fail "in a wait"; }
until_true inside
ROAD
code=0
"$tmp/fails.sh" 2>"$tmp/fails.err" || code=$?
[ "$code" -eq 1 ] || bad "fail inside a wait ended with exit $code"
grep -qx "FAIL: in a wait" "$tmp/fails.err" || bad "fail inside a wait did not tell its message: $(cat "$tmp/fails.err")"
grep -qx "what the program said" "$tmp/fails.err" || bad "fail did not show the program's output"

road settles <<'ROAD'
echo 0 >"$work/n"
drifting() { local n; n=$(($(cat "$work/n") + 1)); echo "$n" >"$work/n"; echo $((n < 4 ? n : 4)); }
settled drifting
ROAD
[ "$("$tmp/settles.sh")" = 4 ] || bad "settled printed $("$tmp/settles.sh"), not the output that stayed"

road again <<'ROAD'
run_inside KIT_CHECK_AGAIN env
echo "${KIT_CHECK_AGAIN:-} $*"
ROAD
[ "$("$tmp/again.sh" a "b c")" = "1 a b c" ] || bad "run_inside: $("$tmp/again.sh" a "b c" 2>&1)"

road cleans <<'ROAD'
sleep 600 &
session_pids+=($!)
echo "$! $work"
ROAD
"$tmp/cleans.sh" >"$tmp/cleans.out"
read -r pid folder <"$tmp/cleans.out"
if kill -0 "$pid" 2>/dev/null; then kill "$pid"; bad "a process of the road outlived it"; fi
[ ! -e "$folder" ] || bad "the road's work folder $folder outlived it"

# A process that misses the road's signal (as one signalled between its fork
# and its exec does) is gone at the road's end all the same.
road stubborn <<'ROAD'
bash -c 'trap "" TERM; exec sleep 600' &
session_pids+=($!)
until grep -q '^State:.*S' "/proc/$!/status" 2>/dev/null && [ "$(cat "/proc/$!/comm")" = sleep ]; do sleep 0.05; done
echo "$!"
ROAD
timeout 60 "$tmp/stubborn.sh" >"$tmp/stubborn.out" || bad "a road whose process missed its signal did not end"
read -r pid <"$tmp/stubborn.out"
if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; bad "a process that missed the road's signal outlived it"; fi

convert -size 3x2 xc:white -fill red -draw 'point 2,1' -depth 8 "$tmp/shot.ppm"
PYTHONPATH=$e2e "$python" - "$tmp/shot.ppm" <<'PY' 2>"$tmp/python.err" && bad "roadkit.fail did not end the check"
import sys
from roadkit import RED, WHITE, Shot, fail, poll

shot = Shot(sys.argv[1])
if (shot.width, shot.height, shot.at(0, 0), shot.at(2, 1)) != (3, 2, WHITE, RED):
    sys.exit(f"the PPM reader read {shot.width} x {shot.height}, {shot.at(0, 0)}, {shot.at(2, 1)}")
tries = []
def third():
    tries.append(1)
    if len(tries) < 3:
        raise RuntimeError("not yet")
    return "there"
if poll(third, 60.0) != "there" or poll(lambda: 0, 0.5) is not None:
    sys.exit("poll did not wait through the probe's errors, or did not give up")
fail("on purpose")
PY
grep -qx "check failed: on purpose" "$tmp/python.err" || bad "roadkit: $(cat "$tmp/python.err")"
echo "road kit: waits, failures, settled, a second start, cleanup, and the Python kit behave"
