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

// Held while a timer's handler runs. In the browser that is where a handler
// may wait for the page's frame: the program is linked so that the calls
// from the browser's timer down to such a handler can be resumed
// (packaging/web/asyncify-add.txt), and no others.
#if defined(Q_OS_WASM)
class TimerHandlerScope
{
public:
    TimerHandlerScope();
    ~TimerHandlerScope();
    TimerHandlerScope(const TimerHandlerScope &) = delete;
    TimerHandlerScope &operator=(const TimerHandlerScope &) = delete;
};
#else
class TimerHandlerScope
{
};
#endif

} // namespace platform
