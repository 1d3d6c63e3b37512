// SPDX-License-Identifier: GPL-3.0-or-later
// The functions of NativeWindow.h in the browser, where the page is the window
// system: no task bar, and no window manager's frame.
#include "platform/NativeWindow.h"

namespace platform::native {

void setSkipTaskbar(QWidget *) {}

QEvent::Type frameExtentsChanged()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void watchFrameExtents() {}

} // namespace platform::native
