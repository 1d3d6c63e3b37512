// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace platform {

// The families a program names and what stands in for them. The layer names
// no family of its own: the program sets them once, before its first control.
struct FontFamilies
{
    struct StandIn
    {
        QString family;  // as the program names it
        QString standIn; // a metric-compatible family to use where it is missing
    };
    QString canvasFamily;          // the font of a new drawing surface
    std::vector<StandIn> standIns; // looked up without regard to case
    QString lastResort;            // for a named family where neither is installed
};

void setFontFamilies(FontFamilies families);
const FontFamilies &fontFamilies();

// A font as the program names it: a family, the character height in px (the
// em height, internal leading excluded) and the style. Where the family is not
// installed, or cannot draw at that height (a bitmap font), its stand-in is
// used. Glyphs are not antialiased, so what is drawn is exact pixels.
QFont makeFont(const QString &family, int pixelHeight, bool bold = false, bool underline = false);

// The default font of a new drawing surface: the canvas family, 8 pt at the
// screen's vertical resolution (11 px at 96 ppi).
QFont defaultCanvasFont();

// The named families for which neither the family nor its stand-in is
// installed, each as "family (stand-in)"; their texts come out in whatever
// fontconfig finds, or as boxes. installed tells whether a family is
// installed; without it the font database is asked.
QStringList fontsWithoutStandIn(const FontFamilies &families,
                                const std::function<bool(const QString &)> &installed);
QStringList fontsWithoutStandIn(const FontFamilies &families);

// On Windows, the menus and message boxes keep the system's menu font where
// Windows has it and it is a sans-serif, and take standIn at that point size
// where it is missing or a serif (as in a new wine prefix); in the browser
// they always take it; elsewhere this does nothing. Called before the first
// menu.
void chooseMenuFont(const QString &standIn, int points);

// Adds the fonts in the folder "fonts" beside the program, if there is one
// (the Windows program folder has the stand-in for "MS Sans Serif").
void addBundledFonts();

} // namespace platform
