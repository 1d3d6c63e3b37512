# SPDX-License-Identifier: GPL-3.0-or-later
"""What the roads' Python checks share: one way to fail, one poll, and the
screenshots as the roads take them (binary 8-bit PPM, as ImageMagick writes
it), with the colours and the main window's layout the checks look for."""
import sys
import time

WHITE, BLACK, RED, BLUE = (255, 255, 255), (0, 0, 0), (255, 0, 0), (0, 0, 255)


def fail(reason):
    print("check failed:", reason, file=sys.stderr)
    sys.exit(1)


def poll(probe, timeout=120.0):
    """The probe's first true answer within timeout seconds, or None."""
    end = time.time() + timeout
    while True:
        try:
            value = probe()
        except Exception:  # a window's tree changes while it appears
            value = None
        if value or time.time() > end:
            return value or None
        time.sleep(0.2)


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    assert fields[0] == b"P6" and fields[3] == b"255", "expected an 8-bit P6 picture"
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:]


class Shot:
    def __init__(self, path):
        self.width, self.height, self.rgb = read_ppm(path)

    def at(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])


def button_face(p):
    """Light grey, not white: the track strip, the menu bar, the title card."""
    return p != WHITE and max(p) - min(p) <= 20 and 150 <= p[0] <= 250


def strip_and_diagram(shot, x, y, w, h):
    """Returns (face colour, first diagram column) from a row in the lower window."""
    for row in (y + h * 3 // 4, y + h * 3 // 4 + 3, y + h * 3 // 4 + 7):
        face = shot.at(x + 20, row)
        if not button_face(face):
            fail(f"track strip at ({x + 20}, {row}) is {face}, not a button face")
        # The diagram begins where a long white run begins; the ruler's
        # centre line is only a dotted column.
        for col in range(x + 20, x + 200):
            if all(shot.at(c, row) == WHITE for c in range(col, col + 20)):
                if sum(shot.at(c, row) == face for c in range(x + 10, col)) < 30:
                    fail("track strip is too narrow")
                return face, col
    fail("no white diagram next to the track strip")
