// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WebPage.h"

#include <QApplication>

#include <emscripten.h>
#include <emscripten/val.h>

namespace platform::web {

namespace {

emscripten::val page()
{
    return emscripten::val::global("window")["vantrelloSeite"];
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
    QApplication::closeAllWindows();
    const emscripten::val seite = page();
    if (!seite.isUndefined())
        seite.call<void>("beendet");
    // Nothing of the program runs on: no timer, no handler.
    emscripten_force_exit(0);
}

} // namespace platform::web
