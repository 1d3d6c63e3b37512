# SPDX-License-Identifier: GPL-3.0-or-later
"""Where the title card was in a series of screen columns, and whether it slid.

usage: card_places.py FRAME.ppm...
       card_places.py present FRAME.ppm   (exit 0 when the card is there)
Each frame is one column of the diagram from the client area's top. The
card's top is the first row under the menu bar where button-face pixels
(light grey, not white) begin. Prints the card's top row per frame ("-" when
the card is not there) and exits non-zero unless, after a run of frames at
its centred place, the card was seen at two or more places between that one
and the bottom before it went.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from roadkit import Shot, button_face, fail  # noqa: E402

MENU, EDGE = 40, 10


def card_top(column):
    # Below the menu bar and above the diagram's lower edge; the card's
    # texts break its face colour, the white diagram has none.
    for row in range(MENU, len(column) - EDGE):
        if button_face(column[row]) and sum(button_face(p) for p in column[row:row + 20]) >= 10:
            return row
    return None


def top_in(path):
    shot = Shot(path)
    return card_top([shot.at(0, row) for row in range(shot.height)])


def main():
    if sys.argv[1] == "present":
        return 0 if top_in(sys.argv[2]) is not None else 1
    tops = [top_in(path) for path in sys.argv[1:]]
    print(" ".join("-" if t is None else str(t) for t in tops))
    seen = [t for t in tops if t is not None]
    if not seen:
        fail("the title card was in none of the frames")
    # The centred place is where the card stayed longest.
    centred = max(set(seen), key=seen.count)
    first = tops.index(centred)
    after = []
    for t in tops[first:]:
        if t is None:
            break
        if t > centred and t not in after:
            after.append(t)
    if tops[-1] is not None:
        fail("the title card was still there in the last frame")
    if len(after) < 2:
        fail(f"from its centred place (row {centred}) the card was seen at "
             f"{len(after)} place(s) on its way down, not two or more")
    print(f"the card slid from row {centred} through rows {' '.join(map(str, after))}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
