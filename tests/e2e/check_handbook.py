# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks a picture taken for the handbook.

usage: check_handbook.py title SHOT.ppm X Y W H   the title card over the diagram
       check_handbook.py dialog K SHOT.ppm        the dialog showing vehicle K
       check_handbook.py overtaken SHOT.ppm X Y W H
                                                  red curve well above the blue
X Y W H is the main window's client area on the screen.
"""
import sys

from roadkit import BLUE, RED, WHITE, Shot, fail, strip_and_diagram


def check_title(shot, x, y, w, h):
    _, first = strip_and_diagram(shot, x, y, w, h)
    cx, cy = (first + x + w) // 2, y + h // 2
    box = [shot.at(c, r) for c in range(cx - 40, cx + 40, 4) for r in range(cy - 40, cy + 40, 4)]
    if sum(p == WHITE for p in box) > len(box) // 2:
        fail("no title card in the middle of the diagram")


def check_dialog(shot, k):
    colour = RED if k == 1 else BLUE
    # The panel's caption is the only text in the vehicle's colour.
    top = [shot.at(c, r) for r in range(0, min(shot.height, 130)) for c in range(shot.width)]
    if sum(p == colour for p in top) < 50:
        fail(f"the panel does not name vehicle {k} in its colour")


def rightmost_row(shot, colour, x0, x1, y0, y1):
    points = [(c, r) for c in range(x0, x1) for r in range(y0, y1) if shot.at(c, r) == colour]
    if not points:
        fail(f"no curve in {colour}")
    right = max(c for c, _ in points)
    return right, min(r for c, r in points if c == right)


def check_overtaken(shot, x, y, w, h):
    _, first = strip_and_diagram(shot, x, y, w, h)
    red_col, red_row = rightmost_row(shot, RED, first, x + w, y, y + h)
    blue_col, blue_row = rightmost_row(shot, BLUE, first, x + w, y, y + h)
    if abs(red_col - blue_col) > 2 or red_row > blue_row - 40:
        fail(f"red ends at ({red_col}, {red_row}), blue at ({blue_col}, {blue_row})")


def main():
    stage = sys.argv[1]
    if stage == "dialog":
        check_dialog(Shot(sys.argv[3]), int(sys.argv[2]))
    else:
        shot = Shot(sys.argv[2])
        x, y, w, h = (int(v) for v in sys.argv[3:7])
        {"title": check_title, "overtaken": check_overtaken}[stage](shot, x, y, w, h)
    print(stage, "ok")


if __name__ == "__main__":
    main()
