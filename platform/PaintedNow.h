// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

namespace platform {

// Brings what a handler has just painted to the screen before the handler
// goes on. On X11, Qt hands its painting to the X server at once; on Windows
// a window's drawing is shown once its batch is flushed, and under wine once
// the thread looks at its message queue. A browser shows the page only
// between its scripts: there the handler lets it show a frame now and then,
// and holds the program's other events meanwhile.
#if defined(Q_OS_WIN) || defined(Q_OS_WASM)
void showPaintedNow();
#else
inline void showPaintedNow() {}
#endif

} // namespace platform
