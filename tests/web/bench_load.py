#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A benchmark, not a test: the page's sizes, plain and gzip -9, and the time
from the start of the navigation to the program's first picture (the moment
the title card is put into the live region, 100 ms after the main window
exists), nine loads in a fresh headless Chromium each, from 127.0.0.1.

bench_load.py BUILD-WEB-PACKAGE [RUNS]"""
import gzip
import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import roads  # noqa: E402

def main():
    out = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 9
    folder = os.path.join(out, 'Vantrello-web')
    for name in ('vantrello.wasm', 'vantrello.js'):
        data = open(os.path.join(folder, name), 'rb').read()
        print('%s: %d bytes, %d with gzip -9' % (name, len(data), len(gzip.compress(data, 9))))
    server = roads.serve(folder)
    url = 'http://127.0.0.1:%d/index.html' % server.server_port
    times = []
    for _ in range(runs):
        driver = roads.browser(before="""
            document.addEventListener('DOMContentLoaded', () => {
              const region = document.getElementById('ansage');
              new MutationObserver(() => {
                if (window.vantrelloErsteAnsage === undefined) window.vantrelloErsteAnsage = performance.now();
              }).observe(region, {childList: true, characterData: true, subtree: true});
            });""")
        try:
            driver.set_script_timeout(roads.WAIT)
            driver.get(url)
            times.append(driver.execute_async_script(
                'const done = arguments[arguments.length - 1];'
                'if (window.vantrelloErsteAnsage !== undefined) { done(window.vantrelloErsteAnsage); return; }'
                'const region = document.getElementById("ansage");'
                'new MutationObserver(() => done(performance.now()))'
                '.observe(region, {childList: true, characterData: true, subtree: true});'))
        finally:
            driver.quit()
    server.shutdown()
    print('navigation start to the first picture, %d loads: median %.0f ms (min %.0f, max %.0f)' %
          (runs, statistics.median(times), min(times), max(times)))


if __name__ == '__main__':
    main()
