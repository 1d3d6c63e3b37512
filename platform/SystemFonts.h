// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace platform {

// Whether Windows draws its menu font in that font itself, not in a fallback
// for a missing one (a new wine prefix has no Tahoma), and it is a
// sans-serif. A page has no menu font of its own: Qt gives its menus there a
// 12 pt default, a third larger than a desktop's. True where the desktop's
// font is Qt's own choice.
#ifdef Q_OS_WIN
bool systemMenuFontFits();
#elif defined(Q_OS_WASM)
inline bool systemMenuFontFits()
{
    return false;
}
#else
inline bool systemMenuFontFits()
{
    return true;
}
#endif

} // namespace platform
