# SPDX-License-Identifier: GPL-3.0-or-later
"""The menu bar's height and the diagram's first row in a main window shot.

usage: menu_rows.py SHOT.ppm X Y W H
X Y W H is the main window's client area. Looks down a column near the right
edge, where no menu item and no title card is: the menu bar is the button
face run from the top; the diagram's first row is the first white one below
it. Prints "MENU_BAR_HEIGHT DIAGRAM_FIRST_ROW", both from the client's top.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from roadkit import WHITE, Shot, button_face, fail  # noqa: E402


def main():
    shot = Shot(sys.argv[1])
    x, y, w, h = (int(v) for v in sys.argv[2:6])
    col = x + w - 30
    bar = 0
    while bar < h and button_face(shot.at(col, y + bar)):
        bar += 1
    first = bar
    while first < h and shot.at(col, y + first) != WHITE:
        first += 1
    if bar == 0 or first >= h:
        fail(f"no menu bar or no diagram in column {col}")
    print(bar, first)
    return 0


if __name__ == "__main__":
    sys.exit(main())
