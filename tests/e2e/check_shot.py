# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks a screenshot of the main window at one stage of the keyboard road.

usage: check_shot.py STAGE SHOT.ppm X Y W H [EARLIER.ppm]
X Y W H is the main window's client area on the screen. Exits non-zero with a
reason when the picture does not show what a user should see. The stage
"trace" prints how far a run has come instead: the rightmost column of the
red curve right of the track strip, -1 without one.
"""
import sys

from roadkit import BLACK, BLUE, RED, WHITE, Shot, fail, read_ppm, strip_and_diagram  # noqa: F401


def axis_column(shot, first, x, y, w, h):
    # The dotted distance grid lines start on the axis, so it is black for
    # most of its length but not in one run.
    for col in range(first, first + 80):
        if sum(shot.at(col, r) == BLACK for r in range(y, y + h)) > h // 2:
            return col
    fail("no vertical distance axis in the diagram")


def check_start(shot, x, y, w, h):
    face, first = strip_and_diagram(shot, x, y, w, h)
    row = y + h * 3 // 4
    span = [shot.at(c, row) for c in range(first + 50, x + w - 50)]
    if sum(p == WHITE for p in span) < 0.95 * len(span):
        fail("the diagram area is not white at start")


def check_confirmed(shot, x, y, w, h):
    face, first = strip_and_diagram(shot, x, y, w, h)
    whites = sum(shot.at(c, r) == WHITE for c in range(x + 5, first - 5) for r in range(y + h // 4, y + 3 * h // 4))
    if whites < 50:
        fail("the track ruler's dotted centre line is missing")
    axis_column(shot, first, x, y, w, h)
    lowest = range(y + h // 2, y + h)
    if not any(sum(shot.at(c, r) == BLACK for c in range(first, x + w)) > w // 2 for r in lowest):
        fail("no horizontal time axis in the diagram")


def red_box(shot, x0, x1, y0, y1):
    pts = [(c, r) for r in range(y0, y1) for c in range(x0, x1) if shot.at(c, r) == RED]
    return pts


def check_running(shot, x, y, w, h, earlier):
    face, first = strip_and_diagram(shot, x, y, w, h)
    axis = axis_column(shot, first, x, y, w, h)
    curve = red_box(shot, first, x + w, y, y + h)
    if not curve:
        fail("no red distance-time curve in the diagram")
    left = min(c for c, _ in curve)
    if left != axis:
        fail(f"the red curve starts at column {left}, not on the axis at column {axis}")
    start_row = max(r for c, r in curve if c == left)
    right = max(c for c, _ in curve)
    end_row = min(r for c, r in curve if c == right)
    if not (right - left >= 30 and end_row < start_row):
        fail("the red curve does not rise across the diagram")
    if not any(shot.at(c, r) == BLUE for c in range(first, x + w) for r in range(y + h // 2, y + h)):
        fail("no blue curve for vehicle 2 standing at 0 m")
    marker_now = red_box(shot, x, first, y, y + h)
    marker_then = red_box(earlier, x, first, y, y + h)
    if not marker_now or not marker_then:
        fail("the red marker is not on the track")
    if min(r for _, r in marker_now) >= min(r for _, r in marker_then):
        fail("the red marker did not move up the track")
    cx, cy = (first + x + w) // 2, y + h // 2
    if any(shot.at(c, r) == face for c in range(cx - 60, cx + 60) for r in range(cy - 60, cy + 60)):
        fail("the title card is still over the diagram")


def rightmost_red(shot, x, y, w, h):
    _, first = strip_and_diagram(shot, x, y, w, h)
    cols = [c for c in range(first, x + w) for r in range(y, y + h) if shot.at(c, r) == RED]
    return max(cols) if cols else -1


def main():
    stage, path = sys.argv[1], sys.argv[2]
    x, y, w, h = (int(v) for v in sys.argv[3:7])
    shot = Shot(path)
    if stage == "trace":
        print(rightmost_red(shot, x, y, w, h))
        return
    if stage == "start":
        check_start(shot, x, y, w, h)
    elif stage == "confirmed":
        check_confirmed(shot, x, y, w, h)
    elif stage == "running":
        check_running(shot, x, y, w, h, Shot(sys.argv[7]))
    else:
        fail("unknown stage " + stage)
    print(stage, "ok")


if __name__ == "__main__":
    main()
