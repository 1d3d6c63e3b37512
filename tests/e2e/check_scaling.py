# SPDX-License-Identifier: GPL-3.0-or-later
"""Measures the main window and the dialog in screenshots of the scaling road.

usage:
  check_scaling.py strip SHOT.ppm X Y W H
      prints the track strip's width in screen px
  check_scaling.py card SHOT.ppm X Y W H [WIDTH HEIGHT]
      the title card is centred over the diagram (and has the given size)
  check_scaling.py pixels SHOT.ppm X Y W H [STRIP]
      after confirming: one pixel of each drawing surface is one screen pixel
      (1 px axes, 1 px dot 1 px gap); with STRIP, the strip is that wide and
      the markers are 25 x 25 and 24 x 25 (circles of 25 and 24)
  check_scaling.py same SHOT1.ppm X Y W H SHOT2.ppm X Y W H
      the dialog's controls look the same pixel for pixel in both
X Y W H is the client area of the window on the screen. Exits non-zero with
a reason when the picture does not show what it should.
"""
import sys

from check_shot import Shot, fail

WHITE, BLACK, RED, BLUE = (255, 255, 255), (0, 0, 0), (255, 0, 0), (0, 0, 255)
GREY = (128, 128, 128)  # the diagram's grid and the dialog's header


def strip_width(shot, x, y, w, h):
    """The strip ends where the diagram's white begins, in the lower window."""
    for row in (y + h * 3 // 4, y + h * 3 // 4 + 3, y + h * 3 // 4 + 7):
        for col in range(x + 10, x + w // 2):
            if shot.at(col - 1, row) != WHITE and all(shot.at(c, row) == WHITE for c in range(col, col + 20)):
                return col - x
    fail("no white diagram next to the track strip")


def diagram_top(shot, x, y, w, h):
    """The diagram panel's first row: white from there on, below the menu bar."""
    col = x + w - 20
    for row in range(y, y + h // 2):
        if all(shot.at(col, r) == WHITE for r in range(row, row + 10)):
            return row
    fail("no diagram panel below the menu bar")


def image_area(shot, x, y, w, h):
    """left, top, width, height of the diagram image inside its panel's bevels."""
    left = x + strip_width(shot, x, y, w, h) + 6
    top = diagram_top(shot, x, y, w, h) + 6
    return left, top, x + w - 6 - left, y + h - 6 - top


def box(shot, colour, x0, x1, y0, y1):
    pts = [(c, r) for r in range(y0, y1) for c in range(x0, x1) if shot.at(c, r) == colour]
    if not pts:
        return None
    cs, rs = [c for c, _ in pts], [r for _, r in pts]
    return min(cs), min(rs), max(cs) - min(cs) + 1, max(rs) - min(rs) + 1


def check_card(shot, x, y, w, h, size):
    pg_left, pg_top = x + strip_width(shot, x, y, w, h), diagram_top(shot, x, y, w, h)
    pg_right, pg_bottom = x + w, y + h
    found = [(c, r) for r in range(pg_top + 6, pg_bottom - 6) for c in range(pg_left + 6, pg_right - 6)
             if shot.at(c, r) != WHITE]
    if not found:
        fail("no title card over the diagram")
    left, top = min(c for c, _ in found), min(r for _, r in found)
    right, bottom = max(c for c, _ in found) + 1, max(r for _, r in found) + 1
    # The dark sides of the card's outer bevel reach its corners, so the card
    # shows whole on the white diagram.
    width, height = right - left, bottom - top
    if size and (width, height) != size:
        fail(f"the title card is {width} x {height}, not {size[0]} x {size[1]}")
    # Centred in the image, placed in the panel's coordinates: the gap to the
    # panel's far edge is the near gap plus both 6 px bevel areas (+1 for an
    # odd difference).
    gaps = {"left/right": (left - pg_left, pg_right - right), "top/bottom": (top - pg_top, pg_bottom - bottom)}
    for name, (near, far) in gaps.items():
        if far - near not in (12, 13):
            fail(f"the title card is not centred: {name} gaps {near} and {far}")
    print(f"card {width} x {height} at gaps {gaps}")


def runs(pixels, colour):
    """Lengths of the runs of colour and of anything else, in order."""
    out, last, n = [], None, 0
    for p in pixels:
        same = p == colour
        if same == last:
            n += 1
        else:
            if last is not None:
                out.append(n)
            last, n = same, 1
    out.append(n)
    return out


def one_by_one(name, pixels, colour):
    r = runs(pixels, colour)
    if max(r) != 1 or len(r) < 8:
        fail(f"{name} is not 1 px dot, 1 px gap: runs {r[:24]}")


def thin(name, line, beside, colour):
    """A solid line of colour 1 px wide: itself nearly all colour, beside it not."""
    share = sum(p == colour for p in line) / len(line)
    if share < 0.95:
        fail(f"{name} is broken: {share:.0%} of it has the line's colour")
    for side in beside:
        if sum(p == colour for p in side) / len(side) > 0.1:
            fail(f"{name} is more than 1 px wide")


def check_pixels(shot, x, y, w, h, strip):
    sw = strip_width(shot, x, y, w, h)
    if strip and sw != strip:
        fail(f"the track strip is {sw} px wide, not {strip}")
    il, it, iw, ih = image_area(shot, x, y, w, h)
    # The distance axis at image column 30, from below its arrow to the time
    # axis, in the rows that its labels do not reach (at a high resolution the
    # labels' font grows over the axis, as the drawing's pixel sizes stay).
    axis = il + 30
    step = round((ih - 50) * 0.1)
    labels = [range(it + 15 + i * step - 1, it + 15 + i * step + 32) for i in range(10)]
    rows = [r for r in range(it + 30, it + ih - 35) if not any(r in band for band in labels)]
    if len(rows) < 100:
        fail("the distance axis is hidden under its labels")
    thin("the distance axis", [shot.at(axis, r) for r in rows],
         [[shot.at(axis + d, r) for r in rows] for d in (-1, 1)], BLACK)
    # The time axis at image row height - 30.
    row = it + ih - 30
    cols = range(axis + 5, il + iw - 30)
    thin("the time axis", [shot.at(c, row) for c in cols],
         [[shot.at(c, row + d) for c in cols] for d in (-1, 1)], BLACK)
    # The first time grid line at image column 130, dotted grey from row 0,
    # above the first distance grid line at row 20.
    one_by_one("the time grid line", [shot.at(il + 130, r) for r in range(it, it + 20)], GREY)
    # The ruler's centre line, dotted white, between its labels.
    ruler = x + 6 + (sw - 12) // 2
    one_by_one("the ruler's centre line", [shot.at(ruler, r) for r in range(it + 40, it + ih - 60)], WHITE)
    if strip:
        markers = {"red": (RED, (25, 25)), "blue": (BLUE, (24, 24))}
        for name, (colour, size) in markers.items():
            b = box(shot, colour, x, x + sw, it, it + ih)
            if not b or b[2:] != size:
                fail(f"the {name} marker's circle is {b and b[2:]}, not {size}")
    print(f"strip {sw}, image {iw} x {ih}: axes 1 px, dots 1 px")


def dialog_bands(shot, x, y, w, h):
    """The dialog's controls below its menu bar, the radio groups among them."""
    top = next((r for r in range(y, y + 80) if shot.at(x + 5, r) == GREY), None)
    if top is None:
        fail("no grey header in the dialog")
    if y + h < top + 386:
        fail("the dialog's client area is too small for its controls")
    bands = [range(top, top + 386)]
    return [[shot.at(c, r) for c in range(x, x + w)] for band in bands for r in band]


def main():
    cmd, shot = sys.argv[1], Shot(sys.argv[2])
    x, y, w, h = (int(v) for v in sys.argv[3:7])
    rest = sys.argv[7:]
    if cmd == "strip":
        print(strip_width(shot, x, y, w, h))
    elif cmd == "card":
        check_card(shot, x, y, w, h, tuple(int(v) for v in rest) if rest else None)
    elif cmd == "pixels":
        check_pixels(shot, x, y, w, h, int(rest[0]) if rest else None)
    elif cmd == "same":
        other = Shot(rest[0])
        ox, oy, ow, oh = (int(v) for v in rest[1:5])
        if (w, h) != (ow, oh) and w != ow:
            fail(f"the dialogs' client areas are {w} and {ow} wide")
        a, b = dialog_bands(shot, x, y, w, h), dialog_bands(other, ox, oy, ow, oh)
        differing = sum(pa != pb for ra, rb in zip(a, b) for pa, pb in zip(ra, rb))
        if differing:
            fail(f"the dialog's controls differ in {differing} pixels")
        print("dialog controls alike")
    else:
        fail("unknown command " + cmd)


if __name__ == "__main__":
    main()
