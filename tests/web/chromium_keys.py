#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's Alt keys in a headed Chromium on an Xvfb of its own with
openbox, the keys coming from the X server (xdotool), so that Chromium's own
Alt keys (its menu, the address bar) see them first; the page served on
127.0.0.1 and driven through chromium-driver. Alt+W, typed values, Alt+F,
the vehicle menu, Alt+S, a click pausing the run, Alt+D, Alt+I: each must
reach the page and be taken by the program (its keydown prevented); Alt+E
last leaves the end page (xkeys.keyboard_road); none may take the keyboard
from the page or open Chromium's menu. Once with Chromium's user interface in
German, once in English (xkeys.UI_LANGUAGES), each read back from Chromium's
own version page.

chromium_keys.py BUILD-WEB-PACKAGE [SHOTS]. Every wait polls."""
import os
import subprocess
import sys

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pixels  # noqa: E402
import roads  # noqa: E402
import xkeys  # noqa: E402


def headed_browser(code, locale):
    """Chromium with its user interface in that language, checked on its own
    version page, which is written in it."""
    options = webdriver.ChromeOptions()
    for argument in ('--no-sandbox', '--disable-gpu-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                     '--window-size=1024,768', '--window-position=0,0', '--lang=' + code, '--no-first-run'):
        options.add_argument(argument)
    driver = webdriver.Chrome(service=Service('/usr/bin/chromedriver', env=xkeys.language_environment(code, locale)),
                              options=options)
    driver.get('chrome://version')
    shown = driver.execute_script('return document.documentElement.lang')
    if shown.split('-')[0] != code.split('-')[0]:
        driver.quit()
        raise roads.Failure('Chromium shows its user interface in "%s", not in "%s"' % (shown, code))
    driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': '(%s)();' % xkeys.RECORDER})
    return driver


def road(url, shots, folder, language):
    name, code, locale = language
    driver = headed_browser(code, locale)
    try:
        page = roads.Page(driver, shots)
        driver.get(url)
        roads.started(page)
        width, height = driver.execute_script('return [window.innerWidth, window.innerHeight]')
        row = os.path.join(folder, 'row.png')
        roads.until('title card gone', lambda: pixels.CARD_FACE not in pixels.triples(pixels.rgb(
            pixels.screenshot(driver, row, (200, height // 2, width - 220, 1)))))
        window = subprocess.run(['xdotool', 'search', '--sync', '--onlyvisible', '--class', 'chromium'],
                                check=True, capture_output=True, text=True).stdout.split()[-1]
        xkeys.keyboard_road('Chromium (%s)' % name, page,
                            lambda expression: driver.execute_script('return ' + expression), window,
                            driver.execute_script('return window.outerHeight - window.innerHeight'), shots)
    finally:
        driver.quit()


def every_language(url, shots, folder):
    for language in xkeys.UI_LANGUAGES:
        road(url, shots, folder, language)


if __name__ == '__main__':
    sys.exit(xkeys.run(every_language, (WebDriverException,), 'Alt keys in Chromium on Xvfb passed'))
