// SPDX-License-Identifier: GPL-3.0-or-later
// The functions of X11Window.h in the browser, where the page is the window
// system: no task bar, and no window manager's frame.
#include "platform/X11Window.h"

namespace platform::x11 {

void setSkipTaskbar(QWidget *) {}

QEvent::Type frameExtentsChanged()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void watchFrameExtents() {}

} // namespace platform::x11
