#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The roads through the page in headless Chromium, driven through
chromium-driver, with the page served by a plain static server on 127.0.0.1:

- the folder and its zip hold the same files;
- the title card's slide, seen frame by frame: it leaves its centred place
  through places further down in the frames the browser shows, and a key
  and a click given during the slide reach the program only after it;
- a run that reaches its end says "Lauf beendet" in the live region;
- a run while its tab is in the background: one tick for each timer event
  the browser gives there, none made up; back in front, paused, the vehicle
  stands where the run's time says;
- the keyboard road: the title card, Alt+W, typed values, Alt+F, the choice
  of vehicles, Alt+S and a run drawing its curve, the browser window made
  smaller during the run, the warning box and its OK, Info, each
  step read from the page's live region (what a screen reader gets there) or
  its pictures;
- "Ende" leaves the end page, whose button starts the program again;
- the touch road on two emulated tablets at device pixel ratio 2: the menu,
  a field's arrow, "fertig", Start, the diagram tapped to pause and resume;
- the single page opened from disk (file://);
- a browser without WebAssembly or WebGL gets the page's German message.

roads.py BUILD-WEB-PACKAGE [SHOTS [REFERENCE]]. Every wait polls; none sleeps
a fixed time. Screenshots go to SHOTS (default BUILD-WEB-PACKAGE/shots); the
slide is compared with the Linux program's from REFERENCE (default
build/tests/web/web_reference_pictures)."""
import base64
import functools
import glob
import http.server
import os
import re
import subprocess
import sys
import tempfile
import threading
import time
import zipfile

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import png  # noqa: E402

RED = (255, 0, 0)
BEVEL = (159, 159, 159)  # the shadow of the diagram's raised bevel, at the window's right and bottom
WAIT = 60  # seconds a state may take on a loaded machine before it counts as missing


class Failure(Exception):
    pass


def until(what, check, timeout=WAIT):
    deadline = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure('no ' + what + ' within %d s' % timeout)
        time.sleep(0.05)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser(width=1024, height=768, extra=(), before=''):
    options = webdriver.ChromeOptions()
    for argument in ('--headless=new', '--no-sandbox', '--disable-gpu-sandbox',
                     '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                     '--window-size=%d,%d' % (width, height), '--lang=de', *extra):
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': """
        window.vantrelloAnsagen = [];
        new MutationObserver(() => {}).observe(document, {childList: true});
        document.addEventListener('DOMContentLoaded', () => {
          const region = document.getElementById('ansage');
          if (region)
            new MutationObserver(() => window.vantrelloAnsagen.push(region.textContent.trim()))
              .observe(region, {childList: true, characterData: true, subtree: true});
        });
        window.vantrelloFehler = [];
        window.addEventListener('error', (e) => window.vantrelloFehler.push(String(e.message)));
    """ + before})
    return driver


class Page:
    def __init__(self, driver, shots):
        self.driver, self.shots = driver, shots

    def announcements(self):
        return self.driver.execute_script('return window.vantrelloAnsagen || []')

    def until_announced(self, pattern, after=0):
        """Waits for an announcement matching pattern among those from index after on."""
        regex = re.compile(pattern)

        def found():
            for i, text in enumerate(self.announcements()[after:], after):
                if regex.search(text):
                    return (i, text)
            return None
        try:
            return until('announcement /%s/' % pattern, found)
        except Failure:
            raise Failure('no announcement /%s/; the live region said: %s' % (pattern, self.announcements()))

    def shown(self, element):
        return self.driver.execute_script('return !document.getElementById(arguments[0]).hidden', element)

    def keys(self, *keys, alt=False):
        chain = ActionChains(self.driver)
        if alt:
            chain.key_down(Keys.ALT)
        for key in keys:
            chain.send_keys(key)
        if alt:
            chain.key_up(Keys.ALT)
        chain.perform()

    def settle(self):
        """Waits until the page shows the same picture twice in a row: the
        program has handled the keys sent so far (it draws after each)."""
        def picture():
            return self.driver.execute_cdp_cmd('Page.captureScreenshot', {'format': 'png'})['data']
        last = [picture()]

        def same():
            now = picture()
            steady = now == last[0]
            last[0] = now
            return steady
        until('steady picture', same)

    def shot(self, name):
        data = base64.b64decode(self.driver.execute_cdp_cmd('Page.captureScreenshot', {'format': 'png'})['data'])
        with open(os.path.join(self.shots, name + '.png'), 'wb') as f:
            f.write(data)
        return png.read(data)

    def errors(self):
        return self.driver.execute_script('return window.vantrelloFehler || []')


def started(page):
    until('program on the page', lambda: page.shown('leinwand') or page.shown('fehler'))
    if page.shown('fehler'):
        raise Failure('the page reports: ' + page.driver.find_element('id', 'fehlertext').text)
    # The title card is announced when it shows.
    return page.until_announced(r'^Korsimbra geschrieben von')


def check_folder(out):
    folder = os.path.join(out, 'Vantrello-web')
    wanted = {'index.html', 'start.js', 'vantrello.js', 'vantrello.wasm', 'vantrello.png', 'COPYING.txt',
              'LICENSE-Liberation.txt', 'LICENSE-DejaVu.txt'}
    present = set(os.listdir(folder))
    if present != wanted:
        raise Failure('the page folder holds %s, not %s' % (sorted(present), sorted(wanted)))
    (zip_name,) = glob.glob(os.path.join(out, 'Vantrello-*-web.zip'))
    with zipfile.ZipFile(zip_name) as z:
        for name in wanted:
            if z.read('Vantrello-web/' + name) != open(os.path.join(folder, name), 'rb').read():
                raise Failure('%s in the zip is not the one in the folder' % name)
    html = open(os.path.join(folder, 'index.html'), encoding='utf-8').read()
    for text in ('<html lang="de">', '<title>Vantrello</title>', '<progress', 'aria-live="polite"'):
        if text not in html:
            raise Failure('index.html lacks ' + text)
    print('folder and zip: the same %d files' % len(wanted))


def keyboard_road(url, shots):
    driver = browser()
    try:
        page = Page(driver, shots)
        driver.get(url)
        at, _ = started(page)
        card = page.shot('web-title-card')
        diagram = (100, 0, card.width, card.height)
        if card.count(RED, diagram) < 50:
            raise Failure('the title card (its red title) is not on the diagram')
        # The card slides away after three seconds; the dialog comes after it.
        until('title card gone', lambda: page.shot('web-confirmed').count(RED, diagram) == 0)
        at = typed_first_vehicle(page, at)
        page.shot('web-dialog')
        page.keys('f', alt=True)
        page.settle()
        # Vehicle 2 out: vehicle 1 runs alone (the run goes on while vehicle 2's
        # stored place is on the track, as on the desktop).
        for keys in (['f'], [Keys.DOWN, Keys.ENTER]):
            page.keys(*keys, alt=keys == ['f'])
            page.settle()
        page.keys('s', alt=True)
        at, _ = page.until_announced(r'^Lauf gestartet', at)
        # The run draws its curve: more red in the diagram from shot to shot.
        first = page.shot('web-running').count(RED, diagram)
        until('curve of the run', lambda: page.shot('web-running').count(RED, diagram) > first + 30)
        # The browser window made smaller during the run: the main window
        # follows, its bevel at the page's right and bottom edges.
        driver.set_window_size(800, 600)

        def follows():
            shot = page.shot('web-resized')
            return shot.width < card.width and all(
                shot.pixel(shot.width - 1 - i, shot.height // 2) == BEVEL and
                shot.pixel(shot.width // 2, shot.height - 1 - i) == BEVEL for i in range(3))
        until('main window at the new page size', follows)
        # Vehicle 1 out too: no vehicle, Start warns; OK closes the box, and
        # the keys reach the main window again.
        page.settle()
        for keys in (['f'], [Keys.ENTER]):
            page.keys(*keys, alt=keys == ['f'])
            page.settle()
        page.keys('s', alt=True)
        at, _ = page.until_announced(r'^Warnung: Sie haben kein Fahrzeug gewählt$', at)
        page.settle()
        page.shot('web-warning')
        page.keys(Keys.ENTER)
        page.settle()
        # Info: the title card again.
        page.keys('i', alt=True)
        at, _ = page.until_announced(r'^Korsimbra geschrieben von', at)
        page.settle()
        said = page.announcements()
        print('keyboard road: ' + ' | '.join(said))
        # "Ende": the end page, whose button starts again.
        page.keys('e', alt=True)
        until('end page', lambda: page.shown('ende'))
        if driver.find_element('id', 'ende').text.find('Vantrello wurde beendet.') < 0:
            raise Failure('the end page does not say that Vantrello ended')
        page.shot('web-ended')
        driver.find_element('id', 'neustart').click()
        started(page)
        if page.errors():
            raise Failure('script errors on the page: %s' % page.errors())
        print('end page and a new start: ok')
    finally:
        driver.quit()


# Each frame the page shows, the row of the title card's first row of its
# title label (the menu colour) in one column through the card, read back
# from the canvas at the start of the next frame; during the slide, a key (O,
# which tells where the markers stand) and a click on "Info" given to the
# page from its own script; and, just before the slide, vehicle 2 chosen off
# in the menu "Fahrzeugwahl" (Alt+F, Down, Enter) with its Enter given once
# the card's timer has fallen due (the page kept busy till then), so that
# the item's posted announcement waits in the queue as the slide starts.
SLIDE_SAMPLER = """
const echt = HTMLCanvasElement.prototype.getContext;
HTMLCanvasElement.prototype.getContext = function (art, einst) {
  if (!/webgl/.test(art))
    return echt.call(this, art, einst);
  const gl = echt.call(this, art, Object.assign({}, einst || {}, {preserveDrawingBuffer: true}));
  if (gl && this.id === 'leinwand')
    window.vantrelloGL = gl;
  return gl;
};
window.vantrelloBilder = [];
window.vantrelloGegeben = null;
window.vantrelloZeiten = [];
window.vantrelloVorher = null;
const druecken = (taste, code, nummer, alt) => {
  for (const art of ['keydown', 'keyup'])
    document.getElementById('leinwand').dispatchEvent(new KeyboardEvent(art, {key: taste, code: code,
        keyCode: nummer, which: nummer, altKey: alt, bubbles: true, cancelable: true}));
};
// The card is centred, and announced, three seconds before its slide.
const vorher = (zentriert) => {
  setTimeout(() => { druecken('f', 'KeyF', 70, true); druecken('ArrowDown', 'ArrowDown', 40, false); },
             zentriert + 2400 - performance.now());
  // Given from timers nested deep enough that the browser delays the
  // program's own zero timeouts (its posted events' turn) by a few
  // milliseconds: the card's timer, due before, comes first.
  const tief = (stufe) => setTimeout(() => {
    if (stufe)
      return tief(stufe - 1);
    const ab = performance.now();
    while (performance.now() < zentriert + 3200) {}
    druecken('Enter', 'Enter', 13, false);
    window.vantrelloVorher = [ab, performance.now()];
  });
  setTimeout(() => tief(8), zentriert + 2700 - performance.now());
};
document.addEventListener('DOMContentLoaded', () => {
  let geplant = false;
  new MutationObserver(() => {
    const text = document.getElementById('ansage').textContent.trim();
    window.vantrelloZeiten.push([performance.now(), text]);
    if (!geplant && text.startsWith('Korsimbra')) {
      geplant = true;
      vorher(performance.now());
    }
  }).observe(document.getElementById('ansage'), {childList: true, characterData: true, subtree: true});
});
const geben = () => {
  const leinwand = document.getElementById('leinwand');
  const r = leinwand.getBoundingClientRect();
  const taste = (art) => leinwand.dispatchEvent(new KeyboardEvent(art, {key: 'o', code: 'KeyO', keyCode: 79,
      which: 79, bubbles: true, cancelable: true}));
  const maus = (art, knopf) => leinwand.dispatchEvent(new PointerEvent(art, {clientX: r.left + window.vantrelloInfo[0],
      clientY: r.top + window.vantrelloInfo[1], button: 0, buttons: knopf, bubbles: true, cancelable: true,
      view: window, pointerId: 1, pointerType: 'mouse', isPrimary: true}));
  // The page's own listeners on the canvas hear what the program does not hold.
  const gehoert = [];
  const hoeren = (e) => gehoert.push(e.type);
  leinwand.addEventListener('keydown', hoeren);
  leinwand.addEventListener('pointerdown', hoeren);
  taste('keydown'); taste('keyup');
  maus('pointermove', 0); maus('pointerdown', 1); maus('pointerup', 0);
  leinwand.removeEventListener('keydown', hoeren);
  leinwand.removeEventListener('pointerdown', hoeren);
  window.vantrelloGegeben = [performance.now(), gehoert];
};
const probe = () => {
  const gl = window.vantrelloGL;
  if (gl && window.vantrelloSpalte !== undefined) {
    const h = gl.drawingBufferHeight;
    const px = new Uint8Array(4 * h);
    gl.readPixels(window.vantrelloSpalte, 0, 1, h, gl.RGBA, gl.UNSIGNED_BYTE, px);
    let zeile = -1;
    for (let y = window.vantrelloAb; y < h; ++y) {
      const i = 4 * (h - 1 - y);
      if (px[i] === window.vantrelloMenu[0] && px[i + 1] === window.vantrelloMenu[1] &&
          px[i + 2] === window.vantrelloMenu[2]) {
        zeile = y;
        break;
      }
    }
    const b = window.vantrelloBilder;
    if (!b.length || b[b.length - 1][1] !== zeile)
      b.push([performance.now(), zeile]);
    if (b.length === 3 && window.vantrelloGegeben === null && zeile > b[1][1])
      geben();
  }
  requestAnimationFrame(probe);
};
requestAnimationFrame(probe);
"""
MENU = (239, 239, 239)  # the title label's background, the menu colour


# The Linux program's pictures and slide (tests/web/ReferencePictures.cpp).
REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'build', 'tests', 'web',
                         'web_reference_pictures')
# The page draws its glyphs unhinted (Qt's font engine in the browser has no
# fontconfig); Debian's desktop hints them slightly, which moves pixels inside
# the texts only. The Linux pictures are taken with the system's fonts
# unhinted, so every other pixel is compared too.
UNHINTED = """<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
  <match target="font"><edit name="hintstyle" mode="assign"><const>hintnone</const></edit></match>
</fontconfig>
"""


def reference_output(program, client, mode, ratio, folder):
    """What the Linux program's pictures program prints for a client area of
    that size (CSS pixels) in that mode (the ticks, or "slide") at that
    device pixel ratio, its pictures written into folder, glyphs unhinted."""
    config = os.path.join(folder, 'fonts.conf')
    with open(config, 'w') as f:
        f.write(UNHINTED)
    env = dict(os.environ, QT_QPA_PLATFORM='offscreen', QT_SCALE_FACTOR=str(ratio), FONTCONFIG_FILE=config)
    return subprocess.run([program, str(client[0]), str(client[1]), str(mode), folder], env=env,
                          check=True, capture_output=True, text=True).stdout


def linux_slide(program, client, folder):
    """The Linux program's title card slide in a client area of that size:
    the strip's and the centred card's pictures and boxes in the client area
    ({name: (picture, (left, top, width, height))}) and the boxes of the
    card's two large words (under 'word'), the places of the card's
    title row in the client area, and the times of its slides in ms."""
    out = reference_output(program, client, 'slide', 1, folder)
    boxes, places, times = {'word': []}, [], []
    for line in out.splitlines():
        name, *values = line.split()
        if name == 'place':
            places.append(int(values[0]))
        elif name == 'slide-ms':
            times.append(float(values[0]))
        elif name == 'word':
            boxes[name].append(tuple(int(v) for v in values))
        else:
            with open(os.path.join(folder, name + '.png'), 'rb') as f:
                boxes[name] = (png.read(f.read()), tuple(int(v) for v in values))
    return boxes, places, times


def differing(shot, picture, left, top, words):
    """The pixels of picture that differ from the shot's at (left, top): how
    many outside the boxes words (in the shot), and how many inside."""
    outside = inside = 0
    for y in range(picture.height):
        for x in range(picture.width):
            if shot.pixel(left + x, top + y) != picture.pixel(x, y):
                if any(wl <= left + x < wl + ww and wt <= top + y < wt + wh for wl, wt, ww, wh in words):
                    inside += 1
                else:
                    outside += 1
    return outside, inside


def linux_places(driver, card, reference):
    """The Linux slide in a client area of the page's: the client area's top
    in the page (the first row that is the strip's top row on Linux, whose
    menu bar's font may differ), the card title row's places in the page,
    how many of the Linux card's pixels differ from the page's centred card
    (outside and inside its large words), the large words' pixels, and the
    Linux slide's median time."""
    if not os.access(reference, os.X_OK):
        raise Failure('no %s: build web_reference_pictures in build/ first' % reference)
    width, height = driver.execute_script('return [innerWidth, innerHeight]')
    with tempfile.TemporaryDirectory() as folder:
        strip = linux_slide(reference, (width, height - 20), folder)[0]['strip'][0]
        tops = [y for y in range(60) if all(card.pixel(x, y) == strip.pixel(x, 0) for x in range(strip.width))]
        if not tops:
            raise Failure('no top of the strip in the page as on Linux')
        boxes, places, times = linux_slide(reference, (width, height - tops[0]), folder)
    picture, (left, top, _, _) = boxes['card']
    words = [(wl, tops[0] + wt, ww, wh) for wl, wt, ww, wh in boxes['word']]
    times.sort()
    return (tops[0], [tops[0] + p for p in places], differing(card, picture, left, tops[0] + top, words),
            sum(ww * wh for _, _, ww, wh in words), times[len(times) // 2])


def slide_road(url, shots, reference):
    """The title card's slide as the browser shows it, beside the Linux
    program's, and a run to its end."""
    driver = browser(before=SLIDE_SAMPLER)
    try:
        page = Page(driver, shots)
        driver.get(url)
        started(page)
        card = page.shot('web-slide-centred')
        # A column through the card's title label, left of its text, and the
        # first row below the menu bar; "Info" on the menu bar.
        reds = [(x, y) for y in range(card.height) for x in range(0, card.width, 2) if card.pixel(x, y) == RED]
        if not reds:
            raise Failure('no title card before the slide')
        top = min(y for _, y in reds)
        spalte = min(x for x, y in reds if y < top + 10) - 8
        centred = next(y for y in range(card.height) if card.pixel(spalte, y) == MENU and y > 30)
        driver.execute_script('window.vantrelloMenu = arguments[0]; window.vantrelloAb = 30;'
                              'window.vantrelloInfo = [368, 9]; window.vantrelloSpalte = arguments[1];',
                              list(MENU), spalte)
        # Gone from the column at last, or something else higher up in it
        # (the dialog that the held key opened).
        until('title card gone', lambda: driver.execute_script(
            'const b = window.vantrelloBilder;'
            'return b.length > 2 && (b[b.length - 1][1] < 0 || b[b.length - 1][1] < b[b.length - 2][1])'))
        frames = driver.execute_script('return window.vantrelloBilder')
        end = next(i for i in range(2, len(frames)) if frames[i][1] < 0 or frames[i][1] < frames[i - 1][1])
        frames = frames[:end + 1]
        rows = [row for _, row in frames]
        # The card stood centred until the slide; then every frame shows it
        # further down, until it is gone.
        if rows[0] != centred:
            raise Failure('the slide did not start at the centred row %d: %s' % (centred, rows))
        sliding = rows[1:-1]
        if len(sliding) < 2 or any(b <= a for a, b in zip([centred] + sliding, sliding)):
            raise Failure('the browser showed no slide through places further down: %s' % rows)
        # Beside the Linux program's slide at the page's size: the same card
        # centred at Linux's first place, every place shown one of Linux's, in
        # its order (the rows above go down), and the card gone after Linux's
        # last place.
        client_top, linux, (differ, in_words), word_pixels, linux_ms = linux_places(driver, card, reference)
        # The large bold words' glyph edges may fall a few pixels otherwise.
        if differ or in_words * 100 > word_pixels:
            raise Failure('the centred card differs from Linux\'s in %d pixels, and in %d of its large '
                          'words\' %d' % (differ, in_words, word_pixels))
        if centred != linux[0]:
            raise Failure('the card stood centred at row %d, Linux\'s first place is row %d' % (centred, linux[0]))
        strays = [row for row in sliding if row not in linux]
        if strays:
            raise Failure('places shown that the Linux slide has not (rows %d to %d there): %s' %
                          (linux[0], linux[-1], strays))
        took = frames[-2][0] - frames[1][0]
        print('title card slide: %d frames in %.0f ms, card rows %s; on Linux %d places from row %d to %d '
              '(client area from row %d), the slide in %.1f ms (median of 5); the centred card as on Linux '
              'but for %d of its large words\' %d pixels' %
              (len(sliding), took, rows, len(linux), linux[0], linux[-1], client_top, linux_ms, in_words,
               word_pixels))
        # The key and the click given during the slide reached nothing of the
        # page's until the slide had ended, and the card slid on after them;
        # then the program had them, in the order given: what the markers' places
        # are (none yet), then the title card again.
        given = driver.execute_script('return window.vantrelloGegeben')
        if given is None or given[1]:
            raise Failure('the key and click given during the slide were not held: %s' % given)
        if not any(at > given[0] for at, _ in frames[3:-1]):
            raise Failure('the card slid no further after the key and the click: %s' % frames)
        at, _ = page.until_announced(r'^Noch keine Werte festgelegt$')
        page.until_announced(r'^Korsimbra geschrieben von', at)
        told = driver.execute_script('return window.vantrelloZeiten')
        early = [text for t, text in told if frames[1][0] <= t < given[0]]
        if early:
            raise Failure('the program announced %s during the slide' % early)
        print('held key and click: given %.0f ms into the slide, then handled: %s' %
              (given[0] - frames[1][0], ' | '.join(text for t, text in told if t > given[0])))
        # Vehicle 2's item was chosen before the slide moved the card; what it
        # posted ran only once the slide had ended: after every place of it
        # but the last had been shown (the canvas is read a frame late at
        # times).
        before = driver.execute_script('return window.vantrelloVorher')
        if before is None or before[1] >= frames[1][0]:
            raise Failure('the menu item was not chosen before the slide: %s, slide from %.0f' %
                          (before, frames[1][0]))
        page.until_announced(r'^Fahrzeug 2: nicht gewählt$')
        told = driver.execute_script('return window.vantrelloZeiten')
        posted = [t for t, text in told if text == 'Fahrzeug 2: nicht gewählt']
        if posted[0] <= frames[-3][0]:
            raise Failure('the menu item\'s posted announcement ran during the slide, before the place '
                          'shown %.0f ms into it (the item chosen %.0f ms before the first move shown, '
                          'told at %+.0f ms from it)' %
                          (frames[-3][0] - frames[1][0], frames[1][0] - before[1], posted[0] - frames[1][0]))
        print('posted before the slide: chosen %.0f ms before its first move shown, told at %+.0f ms '
              'from its last' % (frames[1][0] - before[1], posted[0] - frames[-2][0]))
        # Vehicle 2 back for the run.
        at = len(page.announcements())
        for keys in (['f'], [Keys.DOWN, Keys.ENTER]):
            page.keys(*keys, alt=keys == ['f'])
            page.settle()
        page.until_announced(r'^Fahrzeug 2: gewählt$', at)
        end_of_run(page)
    finally:
        driver.quit()


def end_of_run(page):
    """Both vehicles from 900 m at 20 m/s upwards: they leave the track, and
    the run says that it has ended."""
    driver = page.driver
    driver.execute_script("document.getElementById('leinwand').focus()")
    at = len(page.announcements())
    page.keys('w', alt=True)
    at, _ = page.until_announced(r'^Festlegung der Bewegungsgrößen: Daten von Fahrzeug 1:$', at)
    page.settle()
    width, height = driver.execute_script('return [innerWidth, innerHeight]')
    mx, my = width // 2, height // 2

    def click(dx, dy):
        for kind in ('mousePressed', 'mouseReleased'):
            driver.execute_cdp_cmd('Input.dispatchMouseEvent', {'type': kind, 'x': mx + dx, 'y': my + dy,
                                                                'button': 'left', 'clickCount': 1})
        page.settle()

    def values():
        # The direction "nach oben", then the start point and the speed.
        click(8, -70)
        click(28, 2)
        page.keys(Keys.CONTROL + 'a', '900', Keys.TAB, Keys.CONTROL + 'a', '20')
        page.settle()
    values()
    click(14, -204)  # "Daten für Fahrzeug 2"
    page.until_announced(r'Daten von Fahrzeug 2:$', at)
    values()
    page.keys('f', alt=True)
    at, _ = page.until_announced(r'^Werte übernommen. Fahrzeug 1, rot: gleichförmig, nach oben, Startpunkt 900 m, '
                                 r'Anfangsgeschwindigkeit 20 m/s.*Fahrzeug 2, blau: gleichförmig, nach oben, '
                                 r'Startpunkt 900 m, Anfangsgeschwindigkeit 20 m/s', at)
    page.settle()
    page.keys('s', alt=True)
    at, _ = page.until_announced(r'^Lauf gestartet', at)
    _, ended = page.until_announced(r'^Lauf beendet nach \d+,\d s$', at)
    page.shot('web-run-ended')
    print('end of the run: ' + ended)


def typed_first_vehicle(page, at):
    """The data dialog opened by its key, its header and vehicle told, and
    vehicle 1 typed in: 900 m, then 20 m/s upwards, uniformly; returns the
    announcements' index."""
    # The keys go to the page's canvas (a click there would be one on the diagram).
    page.driver.execute_script("document.getElementById('leinwand').focus()")
    page.keys('w', alt=True)
    at, _ = page.until_announced(r'^Festlegung der Bewegungsgrößen: Daten von Fahrzeug 1:$', at)
    page.settle()
    # From "fertig" to the kind, the direction, the start point.
    page.keys(Keys.TAB, Keys.TAB, Keys.TAB, '900', Keys.TAB, '20')
    page.settle()
    return at


def where(page, at):
    """Vehicle 1's place in metres, as the key O has the program say it."""
    page.keys('o')
    _, text = page.until_announced(r'^Fahrzeug 1, rot: -?\d+ m', at)
    return int(re.match(r'^Fahrzeug 1, rot: (-?\d+) m', text).group(1)), len(page.announcements())


def vehicle_one_alone(page, at):
    """The dialog's values for vehicle 1 as they come (0 m, 10 m/s upwards)
    confirmed, and vehicle 2 out of the run; returns the announcements' index."""
    page.driver.execute_script("document.getElementById('leinwand').focus()")
    page.keys('w', alt=True)
    at, _ = page.until_announced(r'^Festlegung', at)
    page.settle()
    for keys in (['f'], ['f'], [Keys.DOWN, Keys.ENTER]):
        page.keys(*keys, alt=keys == ['f'])
        page.settle()
    return at


def background_road(url, shots, seconds=10):
    """Vehicle 1 alone from 0 m at 10 m/s (half a metre a tick) while the tab
    is in the background for a while: the browser gives it fewer timer
    events there, each still one tick, none made up; back in front, the run
    goes on, and paused it stands where its time says."""
    driver = browser()
    try:
        page = Page(driver, shots)
        driver.get(url)
        at, _ = started(page)
        until('title card gone', lambda: page.shot('web-background').count(RED) == 0)
        at = vehicle_one_alone(page, at)
        page.keys('s', alt=True)
        at, _ = page.until_announced(r'^Lauf gestartet', at)
        before, at = where(page, at)
        own = driver.current_window_handle
        driver.switch_to.new_window('tab')
        hidden_at = time.monotonic()
        while time.monotonic() - hidden_at < seconds:
            time.sleep(0.5)
        driver.close()
        driver.switch_to.window(own)
        away = time.monotonic() - hidden_at
        after, at = where(page, at)
        # Back in front, the run goes on at its own pace.
        last = [after, at]

        def going_on():
            last[:] = where(page, last[1])
            return last[0] > after + 5
        until('run going on', going_on)
        at = last[1]
        page.keys(' ')
        _, paused = page.until_announced(r'^Lauf angehalten bei \d+,\d s$', at)
        place, _ = where(page, len(page.announcements()))
        m = re.search(r'(\d+),(\d) s$', paused)
        tenths = int(m.group(1)) * 10 + int(m.group(2))
        # 10 m/s: the place in metres is the run's time in tenths of a second,
        # to within the tick that each of the two roundings may take.
        if abs(place - tenths) > 1:
            raise Failure('paused at %s, vehicle 1 stands at %d m' % (paused, place))
        print('background tab: %.1f s away, %d ticks (%.1f a second); then "%s" with vehicle 1 at %d m'
              % (away, 2 * (after - before), 2 * (after - before) / away, paused, place))
    finally:
        driver.quit()


# Tablets as Chromium emulates them: CSS pixels and the device pixel ratio.
TABLETS = {'1024x768': (1024, 768, 2), '1180x820': (1180, 820, 2)}


def touch_road(url, shots, tablet):
    """Taps as on a tablet: the menu "Werte ändern", the start point's up
    arrow, "fertig", the menu "Start", the diagram twice (pause, resume)."""
    width, height, ratio = TABLETS[tablet]
    driver = browser()
    try:
        driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                               {'width': width, 'height': height, 'deviceScaleFactor': ratio, 'mobile': True})
        driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': True, 'maxTouchPoints': 5})
        page = Page(driver, shots)
        driver.get(url)
        at, _ = started(page)
        page.settle()

        def tap(x, y):
            driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchStart', 'touchPoints': [{'x': x, 'y': y}]})
            driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})
        tap(140, 9)  # "Werte ändern"
        at, _ = page.until_announced(r'^Festlegung der Bewegungsgrößen: Daten von Fahrzeug 1:$', at)
        page.settle()
        # The dialog at its designed size in the middle of the page: the start
        # point's up arrow 60 times (600 m), then "fertig".
        mx, my = width // 2, height // 2
        for _ in range(60):
            tap(mx + 57, my - 7)
        page.settle()
        page.shot('web-touch-%s-dialog' % tablet)
        tap(mx + 5, my + 156)
        page.settle()
        strip = page.shot('web-touch-%s-confirmed' % tablet)
        # The red marker in the ruler's strip, now well above its middle.
        rows = [y for y in range(strip.height) for x in range(0, 90 * ratio, 2) if strip.pixel(x, y) == RED]
        if not rows or sum(rows) / len(rows) > strip.height * 0.5:
            raise Failure('on the %s tablet the marker is not at 600 m after the taps on the arrow' % tablet)
        tap(70, 9)  # "Start"
        at, _ = page.until_announced(r'^Lauf gestartet', at)
        tap(mx + 100, my)  # the diagram: pause, then resume
        at, _ = page.until_announced(r'^Lauf angehalten bei ', at)
        # A second tap within the double-click time counts as none: tapped
        # again until the run goes on.
        def resumed():
            tap(mx + 100, my)
            try:
                return until('resume', lambda: any(t == 'Lauf fortgesetzt' for t in page.announcements()[at:]), 0.7)
            except Failure:
                return False
        until('resumed run', resumed)
        print('touch road on the %s tablet at ratio %d: %s' % (tablet, ratio, ' | '.join(page.announcements())))
    finally:
        driver.quit()


def single_page_road(out, shots):
    (single,) = glob.glob(os.path.join(out, 'Vantrello-*-web.html'))
    driver = browser()
    try:
        page = Page(driver, shots)
        driver.get('file://' + os.path.abspath(single))
        started(page)
        page.shot('web-single-page')
        print('single page from file://: started, title card shown')
    finally:
        driver.quit()


# What a browser lacks, made so before the page's scripts run.
LACKS = {
    'WebAssembly': ('delete window.WebAssembly;', 'Ihm fehlt WebAssembly'),
    'WebGL': ("""const echt = HTMLCanvasElement.prototype.getContext;
                HTMLCanvasElement.prototype.getContext = function (art, ...rest) {
                  return /webgl/.test(art) ? null : echt.call(this, art, ...rest);
                };""", 'Ihm fehlt WebGL'),
}


def lacking_road(url, lack):
    script, expected = LACKS[lack]
    driver = browser(before=script)
    try:
        page = Page(driver, '')
        driver.get(url)
        until('message', lambda: page.shown('fehler'))
        text = driver.find_element('id', 'fehlertext').text
        if expected not in text:
            raise Failure('without %s the page says: %s' % (lack, text))
        print('without %s: %s' % (lack, text))
    finally:
        driver.quit()


def main():
    out = os.path.abspath(sys.argv[1])
    shots = sys.argv[2] if len(sys.argv) > 2 else os.path.join(out, 'shots')
    reference = os.path.abspath(sys.argv[3] if len(sys.argv) > 3 else REFERENCE)
    os.makedirs(shots, exist_ok=True)
    server = serve(os.path.join(out, 'Vantrello-web'))
    url = 'http://127.0.0.1:%d/index.html' % server.server_port
    try:
        check_folder(out)
        slide_road(url, shots, reference)
        background_road(url, shots)
        keyboard_road(url, shots)
        for tablet in TABLETS:
            touch_road(url, shots, tablet)
        single_page_road(out, shots)
        for lack in LACKS:
            lacking_road(url, lack)
    except (Failure, WebDriverException) as e:
        print('FAIL: ' + str(e), file=sys.stderr)
        return 1
    finally:
        server.shutdown()
    print('roads in headless Chromium passed')
    return 0


if __name__ == '__main__':
    sys.exit(main())
