# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks screenshots of the desktop road: the program's colours under the
desktop's theme, and how far the red curve of a run has come.

usage: check_desktop.py STAGE SHOT.ppm X Y W H
X Y W H is the main window's client area on the screen. Stages:
  card     at start: the title card is light grey, whatever the theme
  colours  after the first confirm: strip, menu bar and diagram texts
  frame    the diagram's time axis runs across the whole window
  trace    prints the rightmost column of the red curve (-1 without one)
Exits non-zero with a reason when the picture is not what a user should see.
"""
import collections
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_shot import BLACK, RED, WHITE, Shot, fail  # noqa: E402

CLASSIC_FACE = (239, 239, 239)


def light(p):
    return min(p) >= 200


def dark(p):
    return max(p) < 100


def distance_axis(shot, x, y, w, h):
    """Returns (column, row of the arrow's tip) of the diagram's vertical axis."""
    for col in range(x + 40, x + w // 3):
        black = [shot.at(col, r) == BLACK for r in range(y, y + h)]
        if sum(black) > h // 2:
            # Below the tip the axis runs unbroken to the first grid line;
            # a glyph of "Weg" above it may touch the column too.
            for i in range(len(black) - 20):
                if all(black[i:i + 20]):
                    return col, y + i
    fail("no vertical distance axis in the diagram")


def check_card(shot, x, y, w, h):
    pts = [(c, r) for r in range(y + h // 6, y + h - 20, 2) for c in range(x + w // 4, x + w - 20, 2)
           if shot.at(c, r) != WHITE]
    if len(pts) < 100:
        fail("no title card over the diagram")
    left, right = min(c for c, _ in pts) + 12, max(c for c, _ in pts) - 12
    top, bottom = min(r for _, r in pts) + 12, max(r for _, r in pts) - 12
    counts = collections.Counter(shot.at(c, r) for r in range(top, bottom) for c in range(left, right))
    ground = counts.most_common(1)[0][0]
    if not light(ground):
        fail(f"the title card's ground is {ground}, not light")


def check_colours(shot, x, y, w, h):
    face = shot.at(x + 20, y + h * 3 // 4)
    if face != CLASSIC_FACE:
        fail(f"the track strip is {face}, not the classic button face {CLASSIC_FACE}")
    bar = shot.at(x + w - 5, y + 5)
    if not light(bar):
        fail(f"the menu bar is {bar}, not light")
    axis, tip = distance_axis(shot, x, y, w, h)
    # "Weg" stands at (20, 3) of the diagram, whose axis is column 30 with its
    # tip at row 20: above the tip, left and right of the axis.
    ink = sum(dark(shot.at(c, r)) for c in range(axis - 10, axis + 16) for r in range(tip - 17, tip - 4))
    if ink < 5:
        fail(f"the caption \"Weg\" is not readable on the white diagram ({ink} dark pixels)")


def check_frame(shot, x, y, w, h):
    # The time axis is the row of the lower third with the most black (the
    # time grid crosses it with dots); drawn on the whole image, it ends at
    # its arrow 20 px short of the image's right edge.
    count, row = max((sum(shot.at(c, r) == BLACK for c in range(x, x + w)), r) for r in range(y + 2 * h // 3, y + h))
    if count == 0:
        fail("no time axis in the lower third of the window")
    end = max(c for c in range(x, x + w) if shot.at(c, row) == BLACK)
    if count < w // 2 or end < x + w - 45:
        fail(f"the time axis at row {row} ends at column {end}, short of the window's right edge {x + w}")


def rightmost_red(shot, x, y, w, h):
    axis, _ = distance_axis(shot, x, y, w, h)
    cols = [c for c in range(axis, x + w) for r in range(y, y + h, 1) if shot.at(c, r) == RED]
    return max(cols) if cols else -1


def main():
    stage, path = sys.argv[1], sys.argv[2]
    x, y, w, h = (int(v) for v in sys.argv[3:7])
    shot = Shot(path)
    if stage == "card":
        check_card(shot, x, y, w, h)
    elif stage == "colours":
        check_colours(shot, x, y, w, h)
    elif stage == "frame":
        check_frame(shot, x, y, w, h)
    elif stage == "trace":
        print(rightmost_red(shot, x, y, w, h))
        return
    else:
        fail("unknown stage " + stage)
    print(stage, "ok")


if __name__ == "__main__":
    main()
