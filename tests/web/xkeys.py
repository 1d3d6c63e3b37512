# SPDX-License-Identifier: GPL-3.0-or-later
"""What the browser roads on an X server share: a virtual X server of their
own with openbox, keys and clicks from the X server (xdotool), so that the
browser's own Alt keys see them first, and the keyboard road through the
program with those keys."""
import os
import re
import subprocess
import sys
import tempfile

import roads

# The access keys of the main window's menu ("Ende" last) and of the
# dialog's "fertig".
ACCESS_LETTERS = 'dswfie'

# The browsers' user interface languages the roads on X run in: name, the
# browser's language code, the locale of its environment. The browsers keep
# Alt+letters of their own, which differ by language: German Firefox its menu
# bar's A, B, C, D, H, L, X and S for the address bar, English Firefox B, E,
# F, H, S, T, V and D; Chromium in both D for the address bar, E and F for its
# menu. Each of the program's letters among them must still reach the program
# and open nothing of the browser's.
UI_LANGUAGES = (('Deutsch', 'de', 'de_DE.UTF-8'), ('English', 'en-US', 'C.UTF-8'))


def language_environment(code, locale):
    return dict(os.environ, LANG=locale, LANGUAGE=code.split('-')[0])

# Run before the page's scripts: the live region's texts, and each Alt key's
# keydown with "+" where the program prevented the browser's default.
RECORDER = """() => {
  window.vantrelloAnsagen = [];
  window.vantrelloTasten = [];
  window.addEventListener('keydown', (e) => {
    if (e.altKey) setTimeout(() => window.vantrelloTasten.push(e.key + (e.defaultPrevented ? '+' : '')));
  }, true);
  document.addEventListener('DOMContentLoaded', () => {
    const region = document.getElementById('ansage');
    new MutationObserver(() => window.vantrelloAnsagen.push(region.textContent.trim()))
      .observe(region, {childList: true, characterData: true, subtree: true});
  });
}"""


def x_display():
    """Xvfb (-displayfd picks a free display) with openbox, which gives the
    browser's window the keyboard focus: the processes and the display."""
    read, write = os.pipe()
    server = subprocess.Popen(['Xvfb', '-displayfd', str(write), '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
                              pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    number = os.read(read, 64).decode().strip()
    os.close(read)
    if not number:
        server.kill()
        raise roads.Failure('Xvfb did not start')
    display = ':' + number
    manager = subprocess.Popen(['openbox'], env=dict(os.environ, DISPLAY=display),
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    roads.until('openbox', lambda: 'window id' in subprocess.run(
        ['xprop', '-display', display, '-root', '_NET_SUPPORTING_WM_CHECK'], capture_output=True, text=True).stdout)
    return (server, manager), display


def x_keys(*keys):
    for key in keys:
        command = ['type', '--delay', '50', key] if key.isdigit() else ['key', key]
        subprocess.run(['xdotool', *command], check=True)


def x_click(window, x, y):
    subprocess.run(['xdotool', 'mousemove', '--window', window, str(x), str(y), 'click', '1'], check=True)


def x_windows():
    """The X server's viewable top-level windows: a browser's menu opens as
    one of them."""
    listing = subprocess.run(['xwininfo', '-root', '-children'], check=True, capture_output=True, text=True).stdout
    windows = set()
    for line in listing.splitlines():
        window = line.split()[0] if line.strip().startswith('0x') else None
        if window and 'IsViewable' in subprocess.run(['xwininfo', '-id', window], capture_output=True,
                                                     text=True).stdout:
            windows.add(window)
    return windows


def x_settled(path):
    """The X screen once it shows the same picture twice in a row."""
    last = [None]

    def same():
        subprocess.run(['import', '-window', 'root', path], check=True)
        now = open(path, 'rb').read()
        steady, last[0] = now == last[0], now
        return steady
    roads.until('steady X screen', same)


def keyboard_road(name, page, value, window, top, shots):
    """From the main window after the title card: Alt+W, typed values, Alt+F,
    vehicle 2 out, Alt+S, a click pausing the run, Alt+D, Alt+I, each letter
    taken by the program; Alt+E last to the end page. page: a roads.Page;
    value(expression): the expression's value in the page; window: the X
    window; top: the page's first row in it."""
    width, height = value('[window.innerWidth, window.innerHeight]')
    subprocess.run(['xdotool', 'windowactivate', '--sync', window], check=True)
    # The keyboard goes to the address bar of a new window: a real click on
    # the diagram (no run yet, so it does nothing there) gives it to the page.
    x_click(window, width // 2, top + height - 100)
    roads.until('keyboard focus in the page', lambda: value('document.hasFocus()'))
    value("document.getElementById('leinwand').focus()")
    at = len(page.announcements())
    windows = x_windows()

    def nothing_of_the_browser(key):
        """After key has been handled: the keyboard still in the page and no
        menu of the browser's open."""
        if not value('document.hasFocus()'):
            raise roads.Failure('%s took the keyboard from the page in %s' % (key, name))
        opened = x_windows() - windows
        if opened:
            raise roads.Failure('%s opened a window of the browser in %s (%s)' % (key, name, ' '.join(opened)))

    def keys(*typed):
        x_keys(*typed)
        page.settle()
        for key in typed:
            if key.startswith('alt+'):
                nothing_of_the_browser(key)
    keys('alt+w')
    at, _ = page.until_announced(r'^Festlegung der Bewegungsgrößen: Daten von Fahrzeug 1:$', at)
    keys('Tab', 'Tab', 'Tab', '900', 'Tab', '20')
    keys('alt+f')
    at, said = page.until_announced(r'^Werte übernommen\.', at)
    if 'Startpunkt 900 m, Anfangsgeschwindigkeit 20 m/s' not in said:
        raise roads.Failure('the typed values were not taken: ' + said)
    keys('alt+f')
    keys('Down', 'Return')
    # The run changes the picture each tick: no settling here.
    x_keys('alt+s')
    at, _ = page.until_announced(r'^Lauf gestartet', at)
    nothing_of_the_browser('alt+s')
    x_click(window, width // 2 + 50, top + height // 2)
    at, _ = page.until_announced(r'^Lauf angehalten bei ', at)
    # Alt+D opens "Datei" (Escape closes it), Alt+I shows the card again.
    keys('alt+d')
    keys('Escape')
    keys('alt+i')
    at, _ = page.until_announced(r'^Korsimbra geschrieben von', at)
    print('%s on Xvfb: %s' % (name, ' | '.join(page.announcements())))
    got = value('window.vantrelloTasten')
    for letter in ACCESS_LETTERS[:-1]:
        if letter + '+' not in got:
            raise roads.Failure('Alt+%s was not taken by the program in %s (keys seen: %s)' % (letter, name, got))
    # "Ende" leaves the end page; its key must not go on to the browser's
    # own menu, though the program is gone before it could claim it.
    x_keys('alt+e')
    roads.until('end page', lambda: page.shown('ende'))
    x_settled(os.path.join(shots, '%s-x-screen-ended.png' % re.sub(r'\W+', '-', name.lower())))
    last = roads.until('the key of Alt+E', lambda: [k for k in value('window.vantrelloTasten') if k[0] == 'e'])
    if last[-1] != 'e+':
        raise roads.Failure('Alt+E ended the program in %s but went on to the browser' % name)
    nothing_of_the_browser('alt+e')
    print('%s on Xvfb: Alt+%s taken by the program; Alt+E ends it and is kept from the browser' % (
        name, ', Alt+'.join(ACCESS_LETTERS[:-1].upper())))


def run(road, errors, passed, arguments=(), with_x=True):
    """main() of a road: BUILD-WEB-PACKAGE, the arguments named, [SHOTS] from
    the command line, the page served on 127.0.0.1, road(url, shots, folder,
    *arguments) with an X server of its own in DISPLAY where with_x; 1 on a
    failure of the kinds in errors."""
    out = os.path.abspath(sys.argv[1])
    given = [os.path.abspath(a) for a in sys.argv[2:2 + len(arguments)]]
    if len(given) < len(arguments):
        print('usage: %s BUILD-WEB-PACKAGE %s [SHOTS]' % (sys.argv[0], ' '.join(arguments)), file=sys.stderr)
        return 2
    rest = sys.argv[2 + len(arguments):]
    shots = rest[0] if rest else os.path.join(out, 'shots')
    os.makedirs(shots, exist_ok=True)
    server = roads.serve(os.path.join(out, 'Vantrello-web'))
    url = 'http://127.0.0.1:%d/index.html' % server.server_port
    x = ()
    try:
        with tempfile.TemporaryDirectory() as folder:
            if with_x:
                x, os.environ['DISPLAY'] = x_display()
            road(url, shots, folder, *given)
    except (roads.Failure, OSError, subprocess.CalledProcessError, *errors) as e:
        print('FAIL: ' + str(e), file=sys.stderr)
        return 1
    finally:
        server.shutdown()
        for process in x:
            process.terminate()
            process.wait()
    print(passed)
    return 0
