// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEvent>

class QWidget;

namespace platform::native {

// What the program needs of the window system beyond Qt: on X11 of the
// window manager (NativeWindowX11.cpp, each function doing nothing when the
// program does not run on an X server), on Windows what Windows offers
// (NativeWindowWin.cpp), in the browser nothing (WebWindow.cpp).

// Asks the window manager, through the EWMH state it reads when the window is
// mapped, to give the top-level window no task bar entry. Call before every
// showing: a window manager drops that state when the window is hidden.
void setSkipTaskbar(QWidget *window);

// The event a top-level widget receives after the window manager has changed
// its frame extents, once Qt has taken the new extents in.
QEvent::Type frameExtentsChanged();

// Starts sending frameExtentsChanged() events; called once per program.
void watchFrameExtents();

} // namespace platform::native
