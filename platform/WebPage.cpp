// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WebPage.h"

#include <QApplication>

#include <emscripten.h>
#include <emscripten/val.h>

namespace platform::web {

namespace {

// Undefined where no page offers it, as under node.
emscripten::val page()
{
    return emscripten::val::global("vantrelloSeite");
}

} // namespace

void announce(const QString &text)
{
    const emscripten::val seite = page();
    if (!seite.isUndefined())
        seite.call<void>("ansage", text.toStdString());
}

void endProgram()
{
    // Without a page (under node) the loop returns from exec() as elsewhere.
    const emscripten::val seite = page();
    if (seite.isUndefined())
        return;
    QApplication::closeAllWindows();
    seite.call<void>("beendet");
    // Nothing of the program runs on: no timer, no handler.
    emscripten_force_exit(0);
}

} // namespace platform::web
