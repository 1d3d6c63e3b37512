#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the page that opens from disk: index.html with the program (the
.wasm inside it), the start script and the icon written into it.

single_page.py INDEX START PROGRAM ICON OUTPUT"""
import base64
import sys


def inline_script(text):
    # A script's text ends at the first "</script": none may stay inside it.
    return '<script>\n' + text.replace('</script', '<\\/script') + '\n</script>'


def between(page, name, replacement):
    opening, closing = f'<!--{name}-->', f'<!--/{name}-->'
    start, end = page.index(opening), page.index(closing) + len(closing)
    return page[:start] + replacement + page[end:]


def main():
    index, start, program, icon, output = sys.argv[1:]
    page = open(index, encoding='utf-8').read()
    page = between(page, 'program', inline_script('window.vantrelloEineDatei = true;\n' +
                                                  open(program, encoding='utf-8').read()))
    page = between(page, 'start', inline_script(open(start, encoding='utf-8').read()))
    png = base64.b64encode(open(icon, 'rb').read()).decode('ascii')
    page = page.replace('href="vantrello.png"', f'href="data:image/png;base64,{png}"')
    with open(output, 'w', encoding='utf-8') as f:
        f.write(page)


if __name__ == '__main__':
    main()
