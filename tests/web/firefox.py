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
and Alt+I too, and Alt+E last leaves the end page, none taking the keyboard
from the page or opening a menu of Firefox's; no script error on the page
throughout. The headed road runs with Firefox's user interface in German (its
language pack, firefox-esr-l10n-de) and in English (xkeys.UI_LANGUAGES), each
read back from the languages Firefox gives the page.

firefox.py BUILD-WEB-PACKAGE [SHOTS]. Every wait polls."""
import base64
import json
import os
import re
import shutil
import subprocess
import sys

import websocket

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pixels  # noqa: E402
import roads  # noqa: E402
import xkeys  # noqa: E402

WIDTH, HEIGHT = 1024, 768

# The page's uncaught script errors, as roads.browser records them in Chromium;
# "Ende" stops the program by a throw of its exit status 0, which is no error.
ERRORS = """() => {
  window.vantrelloFehler = [];
  window.addEventListener('error', (e) => {
    if (!(e.error && e.error.name === 'ExitStatus' && e.error.status === 0))
      window.vantrelloFehler.push(String(e.message));
  });
}"""


class Firefox:
    def __init__(self, profile, headless, language=None):
        """language: (name, code, locale) of its user interface, else the system's."""
        os.makedirs(profile, exist_ok=True)
        env = None
        if language:
            _, code, locale = language
            with open(os.path.join(profile, 'user.js'), 'w') as f:
                f.write('user_pref("intl.locale.requested", "%s");\n' % code)
            env = xkeys.language_environment(code, locale)
        self.process = subprocess.Popen(
            ['firefox-esr', *(['--headless'] if headless else []), '--no-remote', '--profile', profile,
             '--remote-debugging-port', '0', '--width', str(WIDTH), '--height', str(HEIGHT), 'about:blank'],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=env)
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

    def quit(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            self.process.wait(timeout=60)


class Road(roads.Page):
    """roads.Page over BiDi."""

    def __init__(self, firefox, folder):
        super().__init__(None, folder)
        self.firefox, self.folder = firefox, folder

    def announcements(self):
        return self.firefox.value('window.vantrelloAnsagen || []') or []

    def shown(self, element):
        return self.firefox.value("!document.getElementById('%s').hidden" % element)

    def errors(self):
        return self.firefox.value('window.vantrelloFehler || []') or []

    def without_errors(self, step):
        """step(), then no script error on the page; a failing step names the errors."""
        try:
            step()
        except roads.Failure as failure:
            if self.errors():
                raise roads.Failure('%s; script errors on the page: %s' % (failure, self.errors())) from failure
            raise
        if self.errors():
            raise roads.Failure('script errors on the page: %s' % self.errors())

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


def road(url, shots, folder, language):
    """Headed on Xvfb, where Firefox has WebGL (software): the keys come from
    the X server, so Firefox's own Alt keys would take theirs first."""
    name, code, _ = language
    firefox = Firefox(os.path.join(folder, 'profil-' + code), headless=False, language=language)
    try:
        firefox.call('script.addPreloadScript', {'functionDeclaration': xkeys.RECORDER})
        firefox.call('script.addPreloadScript', {'functionDeclaration': ERRORS})
        firefox.call('browsingContext.navigate', {'context': firefox.context, 'url': url, 'wait': 'complete'})
        shown = "!document.getElementById('%s').hidden"
        roads.until('program or message on the page',
                    lambda: firefox.value(shown % 'leinwand') or firefox.value(shown % 'fehler'))
        if firefox.value(shown % 'fehler'):
            raise roads.Failure('Firefox on Xvfb shows: ' +
                                firefox.value("document.getElementById('fehlertext').textContent"))
        # The page's first language is that of Firefox's own texts, unless
        # the user chose others.
        languages = firefox.value('navigator.languages')
        if languages[0] != code:
            raise roads.Failure('Firefox speaks %s, not "%s"' % (languages, code))
        page = Road(firefox, folder)
        page.until_announced(r'^Korsimbra geschrieben von')
        width, height = firefox.value('[window.innerWidth, window.innerHeight]')
        # The first paint: the title card's red on the canvas.
        card = os.path.join(folder, 'card.png')
        roads.until('first paint (the title card)', lambda: count(pixels.rgb(firefox.screenshot(card)), roads.RED) > 50)
        row = os.path.join(folder, 'row.png')
        page.without_errors(lambda: roads.until('title card gone', lambda: pixels.CARD_FACE not in pixels.triples(
            pixels.rgb(firefox.screenshot(row, (200, height // 2, width - 220, 1))))))
        shutil.copy(card, os.path.join(shots, 'firefox-%s-title-card.png' % code))
        window = subprocess.run(['xdotool', 'search', '--sync', '--onlyvisible', '--pid', str(firefox.process.pid)],
                                check=True, capture_output=True, text=True).stdout.split()[-1]
        page.without_errors(lambda: xkeys.keyboard_road('Firefox (%s)' % name, page, firefox.value, window,
                                                        firefox.value('window.outerHeight - window.innerHeight'),
                                                        shots))
    finally:
        firefox.quit()


def both_roads(url, shots, folder):
    message_road(url, folder)
    for language in xkeys.UI_LANGUAGES:
        road(url, shots, folder, language)


if __name__ == '__main__':
    sys.exit(xkeys.run(both_roads, (websocket.WebSocketException,), 'roads in Firefox passed'))
