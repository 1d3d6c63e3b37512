#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The track strip, the diagram and the menu bar above them in the page,
pixel for pixel as the Linux program's own pictures of them, at device pixel
ratio 1 and 2: the menu bar of the same font and height as on the desktop.

In headless Chromium at 1024 x 768 CSS pixels: Alt+W, vehicle 1 at 900 m,
20 m/s upwards, uniformly, "fertig", vehicle 2 out, Start, a click on the
diagram pausing the run once the marker has climbed; the page's pixels of the
rectangles are compared with the pictures web_reference_pictures
(tests/web/ReferencePictures.cpp) grabs of the same widgets with a client area
of the page's size on the offscreen platform, QT_SCALE_FACTOR as the ratio,
glyphs unhinted as in the page, paused at the tick the page's live region
names. Exact equality; and before the run, once the dialog and the vehicle
menu that lay over the diagram are closed.

pixels.py BUILD-WEB-PACKAGE REFERENCE-PROGRAM [SHOTS]. The pictures are
turned into raw RGB by ImageMagick's convert; every wait polls."""
import base64
import os
import re
import subprocess
import sys
import tempfile

from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import roads  # noqa: E402
import xkeys  # noqa: E402

WIDTH, HEIGHT = 1024, 768
RATIOS = (1, 2)


def rgb(image, box=None):
    """The raw RGB bytes of a PNG file (or of its box: left, top, width, height)."""
    source = image if box is None else '%s[%dx%d+%d+%d]' % (image, box[2], box[3], box[0], box[1])
    return subprocess.run(['convert', source, '+repage', '-depth', '8', 'rgb:-'],
                          check=True, capture_output=True).stdout


def differences(page, linux, width):
    """How many pixels differ between two RGB pictures of one width, and the
    box (left, top, right, bottom) holding them."""
    stride, count, box = width * 3, 0, None
    for y in range(len(linux) // stride):
        a, b = page[y * stride:(y + 1) * stride], linux[y * stride:(y + 1) * stride]
        if a == b:
            continue
        for x in range(width):
            if a[3 * x:3 * x + 3] != b[3 * x:3 * x + 3]:
                count += 1
                box = (x, y, x, y) if box is None else (min(box[0], x), min(box[1], y),
                                                        max(box[2], x), max(box[3], y))
    return count, box


def reference(program, client, ticks, ratio, folder):
    """The Linux pictures at that tick in a client area of that size (CSS
    pixels): {name: (file, (left, top, width, height))}, the box in device
    pixels of the client area."""
    out = roads.reference_output(program, client, ticks, ratio, folder)
    pictures = {}
    for line in out.splitlines():
        name, *box = line.split()
        pictures[name] = (os.path.join(folder, name + '.png'), tuple(int(v) * ratio for v in box))
    return pictures


def screenshot(driver, path, clip=None):
    options = {'format': 'png'}
    if clip:
        options['clip'] = dict(zip(('x', 'y', 'width', 'height'), clip), scale=1)
    with open(path, 'wb') as f:
        f.write(base64.b64decode(driver.execute_cdp_cmd('Page.captureScreenshot', options)['data']))
    return path


def click(driver, x, y):
    for kind in ('mousePressed', 'mouseReleased'):
        driver.execute_cdp_cmd('Input.dispatchMouseEvent',
                               {'type': kind, 'x': x, 'y': y, 'button': 'left', 'clickCount': 1})


def prepared(url, ratio, shots, folder):
    """The page after the title card, Alt+W, the values, "fertig" and vehicle 2
    out: the driver, the page and the index of its last announcement."""
    driver = roads.browser(WIDTH, HEIGHT)
    try:
        driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                               {'width': WIDTH, 'height': HEIGHT, 'deviceScaleFactor': ratio, 'mobile': False})
        page = roads.Page(driver, shots)
        driver.get(url)
        at, _ = roads.started(page)
        # The title card lies over the diagram's middle row until it has slid
        # away; its face is the only light grey there.
        row = os.path.join(folder, 'row.png')
        roads.until('title card gone', lambda: CARD_FACE not in triples(rgb(
            screenshot(driver, row, (200, HEIGHT // 2, WIDTH - 220, 1)))))
        at = roads.typed_first_vehicle(page, at)
        page.keys('f', alt=True)
        at, _ = page.until_announced(r'^Werte übernommen\.', at)
        page.settle()
        for keys in (['f'], [Keys.DOWN, Keys.ENTER]):
            page.keys(*keys, alt=keys == ['f'])
            page.settle()
        return driver, page, at
    except BaseException:
        driver.quit()
        raise


CARD_FACE = (0xef, 0xef, 0xef)


def triples(data):
    return {tuple(data[i:i + 3]) for i in range(0, len(data), 3)}


def nothing_left_over(page, program, client, top, ratio, folder):
    """The dialog and the vehicle menu lay over the diagram; the menu is opened
    once more and closed with Escape, which leaves the program nothing to
    paint again: the page must show the strip and the diagram as the Linux
    program does before the run, nothing of the windows left."""
    page.keys('f', alt=True)
    page.settle()
    page.keys(Keys.ESCAPE)
    page.settle()
    driver = page.driver
    shot = screenshot(driver, os.path.join(folder, 'closed.png'))
    pictures = reference(program, client, -1, ratio, folder)
    for name in ('strip', 'diagram'):
        linux_file, (x, y, w, h) = pictures[name]
        count, box = differences(rgb(shot, (x, top + y, w, h)), rgb(linux_file), w)
        if count:
            raise roads.Failure('at ratio %d, once the dialog and the vehicle menu are closed, the %s differs '
                                'from Linux before the run: %d pixels in %s' % (ratio, name, count, box))
    print('ratio %d: strip and diagram as on Linux once the dialog and the vehicle menu are closed' % ratio)


def compare(url, program, ratio, shots):
    with tempfile.TemporaryDirectory() as folder:
        driver, page, at = prepared(url, ratio, shots, folder)
        try:
            # The client area's top in the page: the first row that is the
            # strip's top bevel row on Linux (below the menu bar, compared
            # with Linux's as a picture of its own).
            guess = reference(program, (WIDTH, HEIGHT - 20), 0, ratio, folder)
            strip_file, strip = guess['strip']
            top_row = rgb(strip_file, (0, 0, strip[2], 1))
            page_rgb = rgb(screenshot(driver, os.path.join(folder, 'page.png')))
            stride = WIDTH * ratio * 3
            tops = [y for y in range(0, 60 * ratio)
                    if page_rgb[y * stride:y * stride + len(top_row)] == top_row]
            if not tops or tops[0] % ratio:
                raise roads.Failure('at ratio %d no top of the strip in the page as on Linux (rows %s)' % (ratio, tops))
            top = tops[0]
            client = (WIDTH, HEIGHT - top // ratio)
            nothing_left_over(page, program, client, top, ratio, folder)

            page.keys('s', alt=True)
            at, _ = page.until_announced(r'^Lauf gestartet', at)
            # The marker climbs; ten pixels up, the click on the diagram pauses.
            marker = os.path.join(folder, 'marker.png')

            def marker_row():
                data = rgb(screenshot(driver, marker, (0, top // ratio, strip[2] // ratio, 200)))
                at = next(i for i in range(0, len(data), 3) if data[i:i + 3] == bytes(roads.RED))
                return at // (strip[2] * 3)
            start_row = marker_row()
            roads.until('marker ten pixels up', lambda: marker_row() <= start_row - 10 * ratio)
            diagram = guess['diagram'][1]
            click(driver, (diagram[0] + diagram[2] // 2) // ratio, top // ratio + client[1] // 2)
            _, said = page.until_announced(r'^Lauf angehalten bei ', at)
            tenths = int(re.sub(r'\D', '', said.split(' bei ')[1]))
            page.settle()
            page.shot('web-pixels-ratio-%d' % ratio)
            shot = os.path.join(shots, 'web-pixels-ratio-%d.png' % ratio)

            # A tenth is shown for its two ticks, halves rounded up.
            results = []
            for ticks in sorted({max(0, 2 * tenths - 1), 2 * tenths}):
                pictures = reference(program, client, ticks, ratio, folder)
                found = {}
                for name, (linux_file, (x, y, w, h)) in pictures.items():
                    found[name] = differences(rgb(shot, (x, top + y, w, h)), rgb(linux_file), w)
                if all(count == 0 for count, _ in found.values()):
                    print('ratio %d: strip %dx%d, diagram %dx%d and menu bar %dx%d device pixels as on Linux, '
                          'client area from row %d, paused at tick %d (%s)' % (
                              ratio, *pictures['strip'][1][2:], *pictures['diagram'][1][2:],
                              *pictures['menu'][1][2:], top, ticks, said))
                    return
                results.append((ticks, found))
            raise roads.Failure('at ratio %d (%s) the page differs from Linux: %s' % (
                ratio, said, '; '.join('tick %d: %s' % (t, ', '.join(
                    '%s %d pixels in %s' % (n, c, b) for n, (c, b) in f.items())) for t, f in results)))
        finally:
            driver.quit()


def both_ratios(url, shots, folder, program):
    for ratio in RATIOS:
        compare(url, program, ratio, shots)


if __name__ == '__main__':
    sys.exit(xkeys.run(both_ratios, (WebDriverException,),
                       'strip, diagram and menu bar pixel for pixel as on Linux at ratio 1 and 2',
                       arguments=('REFERENCE-PROGRAM',), with_x=False))
