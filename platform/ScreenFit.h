// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

namespace platform {

// The frame moved, as little as it takes, so that it lies wholly on the
// available area; it keeps its size where that fits and is cut to the area
// where it does not. A frame that lies on the area is returned unchanged.
QRect fitOnScreen(QRect frame, QRect available);

// A frame of the given size centred on a screen of the given size, its left
// and top edges at least 0: a screen smaller than the frame shows its top
// left corner.
QRect centredOnScreen(QSize frame, QSize screen);

// The frame a window is to have on an available area that may be too small
// for it. The frame it was given, by the program or by its user, is kept
// while the window lies moved or cut onto a smaller area, and is given back
// once the area holds it again.
class ScreenFit
{
public:
    // Where the window, whose frame is now current, is to lie on the
    // available area. A current frame other than the one last fitted is one
    // the window was given since: its place, and its size if that changed.
    QRect frameOn(QRect current, QRect available);

private:
    QRect m_given;
    QRect m_fitted; // null while the window lies at its given frame
};

} // namespace platform
