#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's Alt keys in a headed Chromium on an Xvfb of its own with
openbox, the keys coming from the X server (xdotool), so that Chromium's own
Alt keys (its menu, the address bar) see them first; the page served on
127.0.0.1 and driven through chromium-driver. Alt+W, typed values, Alt+F,
the vehicle menu, Alt+S, a click pausing the run, Alt+D, Alt+I: each must
reach the page and be taken by the program (its keydown prevented); Alt+E
last leaves the end page.

chromium_keys.py BUILD-WEB-PACKAGE [SHOTS]. Every wait polls."""
import os
import subprocess
import sys
import tempfile

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import firefox  # noqa: E402
import pixels  # noqa: E402
import roads  # noqa: E402


def headed_browser():
    options = webdriver.ChromeOptions()
    for argument in ('--no-sandbox', '--disable-gpu-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                     '--window-size=1024,768', '--window-position=0,0', '--lang=de', '--no-first-run'):
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver'), options=options)
    driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {
        'source': '(%s)();' % firefox.RECORDER})
    return driver


def road(url, shots, folder):
    driver = headed_browser()
    try:
        page = roads.Page(driver, shots)
        driver.get(url)
        at, _ = roads.started(page)
        width, height = driver.execute_script('return [window.innerWidth, window.innerHeight]')
        page.settle()
        row = os.path.join(folder, 'row.png')
        roads.until('title card gone', lambda: pixels.CARD_FACE not in pixels.triples(pixels.rgb(
            pixels.screenshot(driver, row, (200, height // 2, width - 220, 1)))))
        window = subprocess.run(['xdotool', 'search', '--sync', '--onlyvisible', '--class', 'chromium'],
                                check=True, capture_output=True, text=True).stdout.split()[-1]
        subprocess.run(['xdotool', 'windowactivate', '--sync', window], check=True)
        # The keyboard goes to the address bar of a new window: a real click
        # on the diagram (no run yet, so it does nothing there) gives it to the page.
        top = driver.execute_script('return window.outerHeight - window.innerHeight')
        subprocess.run(['xdotool', 'mousemove', '--window', window, str(width // 2), str(top + height - 100),
                        'click', '1'], check=True)
        roads.until('keyboard focus in the page', lambda: driver.execute_script('return document.hasFocus()'))
        driver.execute_script("document.getElementById('leinwand').focus()")

        def keys(*typed):
            firefox.x_keys(*typed)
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
        subprocess.run(['xdotool', 'mousemove', '--window', window, str(width // 2 + 50), str(top + height // 2),
                        'click', '1'], check=True)
        at, _ = page.until_announced(r'^Lauf angehalten bei ', at)
        keys('alt+d')
        keys('Escape')
        keys('alt+i')
        at, _ = page.until_announced(r'^Korsimbra geschrieben von', at)
        print('Chromium on Xvfb: ' + ' | '.join(page.announcements()))
        got = driver.execute_script('return window.vantrelloTasten')
        for letter in firefox.ACCESS_LETTERS.replace('e', ''):
            if letter + '+' not in got:
                raise roads.Failure('Alt+%s was not taken by the program in Chromium (keys seen: %s)' % (letter, got))
        firefox.x_keys('alt+e')
        roads.until('end page', lambda: page.shown('ende'))
        last = roads.until('the key of Alt+E', lambda: [k for k in driver.execute_script(
            'return window.vantrelloTasten') if k.startswith('e')])
        firefox.x_settled(os.path.join(shots, 'chromium-x-screen-ended.png'))
        print('Chromium on Xvfb: Alt+%s taken by the program; Alt+E ends it and %s' % (
            ', Alt+'.join(firefox.ACCESS_LETTERS.replace('e', '').upper()),
            'is kept from Chromium' if last[-1] == 'e+' else 'goes on to Chromium'))
    finally:
        driver.quit()


def main():
    out = os.path.abspath(sys.argv[1])
    shots = sys.argv[2] if len(sys.argv) > 2 else os.path.join(out, 'shots')
    os.makedirs(shots, exist_ok=True)
    server = roads.serve(os.path.join(out, 'Vantrello-web'))
    url = 'http://127.0.0.1:%d/index.html' % server.server_port
    x = None
    try:
        x, os.environ['DISPLAY'] = firefox.x_display()
        with tempfile.TemporaryDirectory() as folder:
            road(url, shots, folder)
    except (roads.Failure, OSError, WebDriverException, subprocess.CalledProcessError) as e:
        print('FAIL: ' + str(e), file=sys.stderr)
        return 1
    finally:
        server.shutdown()
        for process in x or ():
            process.terminate()
            process.wait()
    print('Alt keys in Chromium on Xvfb passed')
    return 0


if __name__ == '__main__':
    sys.exit(main())
