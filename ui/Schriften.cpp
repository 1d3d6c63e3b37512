// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Schriften.h"

platform::FontFamilies programmSchriften()
{
    // "MS Sans Serif" has no metric twin; Liberation Sans at the same pixel
    // height comes closest to its widths among the installed sans-serifs. A
    // serif menu font gives way to what Qt's menus have on Debian, DejaVu Sans
    // at 9 pt, so the menu bar and the diagram below it keep their heights.
    return {QStringLiteral("MS Sans Serif"),
            {{QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
             {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
             {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")},
             {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")}},
            QStringLiteral("DejaVu Sans"),
            QStringLiteral("DejaVu Sans"),
            9};
}

void setzeProgrammSchriften()
{
    platform::setFontFamilies(programmSchriften());
    platform::chooseMenuFont();
}
