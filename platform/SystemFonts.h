// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace platform {

// Whether Windows draws its menu font in that font itself, not in a fallback
// for a missing one (a new wine prefix has no Tahoma), and it is a
// sans-serif. True where there is no such system font to judge.
#ifdef Q_OS_WIN
bool systemMenuFontFits();
#else
inline bool systemMenuFontFits()
{
    return true;
}
#endif

} // namespace platform
