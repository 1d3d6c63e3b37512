// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEvent>

class QWidget;

namespace platform::x11 {

// What the program needs of the X11 window manager beyond Qt. Each function
// does nothing when the program does not run on an X server.

// On Windows, NativeWindowWin.cpp implements them with what Windows offers.

// Asks the window manager, through the EWMH state it reads when the window is
// mapped, to give the top-level window no task bar entry. Call before every
// showing: a window manager drops that state when the window is hidden.
void setSkipTaskbar(QWidget *window);

// The event a top-level widget receives after the window manager has changed
// its frame extents, once Qt has taken the new extents in.
QEvent::Type frameExtentsChanged();

// Starts sending frameExtentsChanged() events; called once per program.
void watchFrameExtents();

} // namespace platform::x11
