// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Schriften.h"

platform::FontFamilies programmSchriften()
{
    // "MS Sans Serif" has no metric twin; Liberation Sans at the same pixel
    // height comes closest to its widths among the installed sans-serifs.
    return {QStringLiteral("MS Sans Serif"),
            {{QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
             {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
             {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")},
             {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")}},
            QStringLiteral("DejaVu Sans")};
}

void setzeProgrammSchriften()
{
    platform::setFontFamilies(programmSchriften());
    // A missing or serif menu font on Windows gives way to what Qt's menus
    // have on Debian, so the menu bar and the diagram below it keep their
    // heights.
    platform::chooseMenuFont(QStringLiteral("DejaVu Sans"), 9);
}
