// SPDX-License-Identifier: GPL-3.0-or-later
// The functions of X11Window.h and PaintedNow.h on Windows, where the program
// runs on Qt's windows platform and no X server is involved.
#include "platform/X11Window.h"

#include <QWidget>
#include <QWindow>

#include <windows.h>

#include "platform/PaintedNow.h"

namespace platform::x11 {

void setSkipTaskbar(QWidget *window)
{
    // Windows gives a task bar button to every top-level window that has no
    // owner. A window owned by another is kept in front of its owner, so the
    // dialog is owned by a window that is never shown: no button of its own,
    // and the main window can still come in front of it.
    if (!window || !window->isWindow())
        return;
    static QWindow *const owner = [] {
        auto *hidden = new QWindow; // lives as long as the program
        hidden->create();
        return hidden;
    }();
    window->winId();
    if (QWindow *handle = window->windowHandle(); handle && handle->transientParent() != owner)
        handle->setTransientParent(owner);
}

QEvent::Type frameExtentsChanged()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void watchFrameExtents()
{
    // Windows reports the frame with every move and resize.
}

} // namespace platform::x11

namespace platform {

void showPaintedNow()
{
    GdiFlush();
    // A look at the queue that takes nothing from it and dispatches nothing:
    // wine shows the window surfaces painted so far when a thread looks.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT);
}

} // namespace platform
