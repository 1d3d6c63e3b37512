#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The page in Firefox (Debian's firefox-esr), driven through its built-in
WebDriver BiDi with a small client over python3-websocket, the page served on
127.0.0.1. Headless Firefox has no WebGL here: it must show the page's German
message. Headed on an Xvfb of its own with openbox (WebGL in software): the
page loads and paints (the title card's red on the canvas),
the card slides away, Alt+W opens the dialog, values are typed, Alt+F, Alt+S,
a run, a click on the diagram pauses it; each step read from the page's live
region; the keys come from the X server (xdotool), so Firefox's own Alt
menu keys see them first: every Alt+letter of the program's menus must reach
the page and be taken by the program (the page's keydown prevented), Alt+D
and Alt+I too, and Alt+E last leaves the end page.

firefox.py BUILD-WEB-PACKAGE [SHOTS]. Every wait polls."""
import base64
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

import websocket

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pixels  # noqa: E402
import roads  # noqa: E402

# The access keys of the main window's menu and of the dialog's "fertig".
ACCESS_LETTERS = 'dswfie'
WIDTH, HEIGHT = 1024, 768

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


class Firefox:
    def __init__(self, profile, headless):
        os.makedirs(profile, exist_ok=True)
        self.process = subprocess.Popen(
            ['firefox-esr', *(['--headless'] if headless else []), '--no-remote', '--profile', profile,
             '--remote-debugging-port', '0', '--width', str(WIDTH), '--height', str(HEIGHT), 'about:blank'],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        address, said = None, []
        for line in self.process.stderr:
            said.append(line)
            found = re.search(r'WebDriver BiDi listening on (ws://\S+)', line)
            if found:
                address = found.group(1)
                break
        if not address:
            raise roads.Failure('Firefox did not open its WebDriver BiDi port: ' + ''.join(said[-5:]))
        self.socket = websocket.create_connection(address + '/session', suppress_origin=True)
        self.last_id = 0
        self.call('session.new', {'capabilities': {}})
        self.context = self.call('browsingContext.getTree', {})['contexts'][0]['context']

    def call(self, method, params):
        self.last_id += 1
        self.socket.send(json.dumps({'id': self.last_id, 'method': method, 'params': params}))
        while True:
            answer = json.loads(self.socket.recv())
            if answer.get('id') == self.last_id:
                if answer.get('type') == 'error':
                    raise roads.Failure('%s: %s' % (method, answer.get('message') or answer.get('error')))
                return answer['result']

    def evaluate(self, expression):
        result = self.call('script.evaluate', {'expression': expression, 'target': {'context': self.context},
                                               'awaitPromise': False})
        return json.loads(result['result'].get('value', 'null')) if result['result']['type'] == 'string' else None

    def value(self, expression):
        return self.evaluate('JSON.stringify(%s)' % expression)

    def screenshot(self, path, clip=None):
        params = {'context': self.context}
        if clip:
            params['clip'] = dict(zip(('x', 'y', 'width', 'height'), clip), type='box')
        with open(path, 'wb') as f:
            f.write(base64.b64decode(self.call('browsingContext.captureScreenshot', params)['data']))
        return path

    def click(self, x, y):
        self.call('input.performActions', {'context': self.context, 'actions': [{
            'type': 'pointer', 'id': 'maus', 'parameters': {'pointerType': 'mouse'}, 'actions': [
                {'type': 'pointerMove', 'x': x, 'y': y}, {'type': 'pointerDown', 'button': 0},
                {'type': 'pointerUp', 'button': 0}]}]})

    def quit(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            self.process.wait(timeout=60)


class Road:
    """What roads.Page does for Chromium, over BiDi."""

    def __init__(self, firefox, folder):
        self.firefox, self.folder = firefox, folder

    def announcements(self):
        return self.firefox.value('window.vantrelloAnsagen || []') or []

    def until_announced(self, pattern, after=0):
        regex = re.compile(pattern)

        def found():
            for i, text in enumerate(self.announcements()[after:], after):
                if regex.search(text):
                    return (i, text)
            return None
        try:
            return roads.until('announcement /%s/' % pattern, found)
        except roads.Failure:
            raise roads.Failure('no announcement /%s/; the live region said: %s' % (pattern, self.announcements()))

    def picture(self):
        return open(self.firefox.screenshot(os.path.join(self.folder, 'now.png')), 'rb').read()

    def settle(self):
        last = [self.picture()]

        def same():
            now = self.picture()
            steady, last[0] = now == last[0], now
            return steady
        roads.until('steady picture', same)


def count(data, colour):
    wanted = bytes(colour)
    return sum(1 for i in range(0, len(data), 3) if data[i:i + 3] == wanted)


def message_road(url, folder):
    """Headless: the program, or the page's German message that WebGL is missing."""
    firefox = Firefox(os.path.join(folder, 'ohne-fenster'), headless=True)
    try:
        firefox.call('browsingContext.navigate', {'context': firefox.context, 'url': url, 'wait': 'complete'})
        shown = "!document.getElementById('%s').hidden"
        roads.until('program or message on the page',
                    lambda: firefox.value(shown % 'leinwand') or firefox.value(shown % 'fehler'))
        if firefox.value(shown % 'fehler'):
            text = firefox.value("document.getElementById('fehlertext').textContent")
            if 'Ihm fehlt WebGL' not in text:
                raise roads.Failure('headless Firefox shows: ' + text)
            print('headless Firefox has no WebGL; the page says: ' + text)
        else:
            print('headless Firefox shows the program')
    finally:
        firefox.quit()


def x_display():
    """A virtual X server of its own (-displayfd picks a free display) with
    openbox, which gives Firefox's window the keyboard focus."""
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
    """Keys as the X server gives them to Firefox, its own keys included."""
    for key in keys:
        command = ['type', '--delay', '50', key] if key.isdigit() else ['key', key]
        subprocess.run(['xdotool', *command], check=True)


def x_settled(path):
    """The X screen once it shows the same picture twice in a row."""
    last = [None]

    def same():
        subprocess.run(['import', '-window', 'root', path], check=True)
        now = open(path, 'rb').read()
        steady, last[0] = now == last[0], now
        return steady
    roads.until('steady X screen', same)


def road(url, shots, folder):
    """Headed on Xvfb, where Firefox has WebGL (software): the keys come from
    the X server, so Firefox's own Alt keys would take theirs first."""
    firefox = Firefox(os.path.join(folder, 'profil'), headless=False)
    try:
        firefox.call('script.addPreloadScript', {'functionDeclaration': RECORDER})
        firefox.call('browsingContext.navigate', {'context': firefox.context, 'url': url, 'wait': 'complete'})
        shown = "!document.getElementById('%s').hidden"
        roads.until('program or message on the page',
                    lambda: firefox.value(shown % 'leinwand') or firefox.value(shown % 'fehler'))
        if firefox.value(shown % 'fehler'):
            raise roads.Failure('Firefox on Xvfb shows: ' +
                                firefox.value("document.getElementById('fehlertext').textContent"))
        page = Road(firefox, folder)
        at, _ = page.until_announced(r'^Korsimbra geschrieben von')
        width, height = firefox.value('[window.innerWidth, window.innerHeight]')
        # The first paint: the title card's red on the canvas.
        card = os.path.join(folder, 'card.png')
        roads.until('first paint (the title card)', lambda: count(pixels.rgb(firefox.screenshot(card)), roads.RED) > 50)
        shutil.copy(card, os.path.join(shots, 'firefox-title-card.png'))
        row = os.path.join(folder, 'row.png')
        roads.until('title card gone', lambda: pixels.CARD_FACE not in pixels.triples(pixels.rgb(
            firefox.screenshot(row, (200, height // 2, width - 220, 1)))))
        window = subprocess.run(['xdotool', 'search', '--sync', '--onlyvisible', '--pid', str(firefox.process.pid)],
                                check=True, capture_output=True, text=True).stdout.split()[-1]
        subprocess.run(['xdotool', 'windowactivate', '--sync', window], check=True)
        # The keyboard goes to the address bar of a new window: a real click
        # on the diagram (no run yet, so it does nothing there) gives it to the page.
        subprocess.run(['xdotool', 'mousemove', '--window', window, str(width // 2), str(height - 100),
                        'click', '1'], check=True)
        roads.until('keyboard focus in the page', lambda: firefox.value('document.hasFocus()'))
        firefox.evaluate("document.getElementById('leinwand').focus()")

        def keys(*typed):
            x_keys(*typed)
            page.settle()
        keys('alt+w')
        at, _ = page.until_announced(r'^Festlegung der Bewegungsgrößen: Daten von Fahrzeug 1:$', at)
        keys('Tab', 'Tab', 'Tab', '900', 'Tab', '20')
        keys('alt+f')
        at, said = page.until_announced(r'^Werte übernommen\.', at)
        if 'Startpunkt 900 m, Anfangsgeschwindigkeit 20 m/s' not in said:
            raise roads.Failure('the typed values were not taken: ' + said)
        keys('alt+f')
        keys('Down', 'Return')
        keys('alt+s')
        at, _ = page.until_announced(r'^Lauf gestartet', at)
        firefox.click(width // 2 + 50, height // 2)
        at, said = page.until_announced(r'^Lauf angehalten bei ', at)
        firefox.screenshot(os.path.join(shots, 'firefox-paused.png'))
        # Alt+D opens "Datei" (Escape closes it), Alt+I shows the card again.
        keys('alt+d')
        keys('Escape')
        keys('alt+i')
        at, _ = page.until_announced(r'^Korsimbra geschrieben von', at)
        print('Firefox on Xvfb: ' + ' | '.join(page.announcements()))
        # Each letter's keydown reached the page and the program took it
        # ("+": it kept Firefox from acting on it).
        got = firefox.value('window.vantrelloTasten')
        for letter in ACCESS_LETTERS.replace('e', ''):
            if letter + '+' not in got:
                raise roads.Failure('Alt+%s was not taken by the program in Firefox (keys seen: %s)' % (letter, got))
        # Alt+E last: "Ende" leaves the end page. The program is gone by then;
        # whether the key went on to Firefox's own menu is told, not judged.
        x_keys('alt+e')
        roads.until('end page', lambda: firefox.value(shown % 'ende'))
        x_settled(os.path.join(shots, 'firefox-x-screen-ended.png'))
        last = roads.until('the key of Alt+E', lambda: [k for k in firefox.value('window.vantrelloTasten')
                                                       if k.startswith('e')])
        print('Firefox on Xvfb: Alt+%s taken by the program; Alt+E ends it and %s' % (
            ', Alt+'.join(ACCESS_LETTERS.replace('e', '').upper()),
            'is kept from Firefox' if last[-1] == 'e+' else 'goes on to Firefox, which opens its own menu'))
    finally:
        firefox.quit()


def main():
    out = os.path.abspath(sys.argv[1])
    shots = sys.argv[2] if len(sys.argv) > 2 else os.path.join(out, 'shots')
    os.makedirs(shots, exist_ok=True)
    server = roads.serve(os.path.join(out, 'Vantrello-web'))
    url = 'http://127.0.0.1:%d/index.html' % server.server_port
    x = None
    try:
        with tempfile.TemporaryDirectory() as folder:
            message_road(url, folder)
            x, os.environ['DISPLAY'] = x_display()
            road(url, shots, folder)
    except (roads.Failure, OSError, websocket.WebSocketException, subprocess.CalledProcessError) as e:
        print('FAIL: ' + str(e), file=sys.stderr)
        return 1
    finally:
        server.shutdown()
        for process in x or ():
            process.terminate()
            process.wait()
    print('roads in Firefox passed')
    return 0


if __name__ == '__main__':
    sys.exit(main())
