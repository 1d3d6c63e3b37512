// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {

// A font as the program names it: a Windows family name ("MS Sans Serif",
// "Arial", "Times New Roman", "Courier New"), the character height in px (the
// em height, internal leading excluded) and the style. Where the family is not
// installed, or cannot draw at that height (a bitmap font), its
// metric-compatible stand-in is used. Glyphs are not
// antialiased, so what is drawn is exact pixels.
QFont makeFont(const QString &family, int pixelHeight, bool bold = false, bool underline = false);

// The default font of a new drawing surface: "MS Sans Serif", 8 pt at the
// screen's vertical resolution (11 px at 96 ppi).
QFont defaultCanvasFont();

// The families the program names for which neither the family nor its
// stand-in is installed, each as "family (stand-in)"; their texts come out in
// whatever fontconfig finds, or as boxes. installed tells whether a family is
// installed; without it the font database is asked.
QStringList fontsWithoutStandIn(const std::function<bool(const QString &)> &installed);
QStringList fontsWithoutStandIn();

// Adds the fonts in the folder "fonts" beside the program, if there is one
// (the Windows program folder has the stand-in for "MS Sans Serif").
void addBundledFonts();

} // namespace platform
