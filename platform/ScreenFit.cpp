// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ScreenFit.h"

#include <algorithm>

namespace platform {

QRect fitOnScreen(QRect frame, QRect available)
{
    // An empty area leaves the frame as it is.
    if (available.isEmpty() || available.contains(frame))
        return frame;
    const int width = std::min(frame.width(), available.width());
    const int height = std::min(frame.height(), available.height());
    // Width is already cut to the area, so the upper bound cannot fall below the lower, as
    // std::clamp requires. On an area from 0, 1920 wide, a 400 wide frame at 1800 moves to 1520.
    const int left = std::clamp(frame.left(), available.left(), available.left() + available.width() - width);
    const int top = std::clamp(frame.top(), available.top(), available.top() + available.height() - height);
    return QRect(left, top, width, height);
}

QRect centredOnScreen(QSize frame, QSize screen)
{
    return QRect(std::max(0, (screen.width() - frame.width()) / 2),
                 std::max(0, (screen.height() - frame.height()) / 2), frame.width(), frame.height());
}

QRect ScreenFit::frameOn(QRect current, QRect available)
{
    // With no area known the window lies where it is.
    if (available.isEmpty())
        return current;
    // A window resized since it was last fitted, by its user or by the
    // program, has that frame as its own; one only moved keeps its own size.
    if (current != m_fitted) {
        const bool movedOnly = !m_fitted.isNull() && current.size() == m_fitted.size();
        m_given = movedOnly ? QRect(current.topLeft(), m_given.size()) : current;
    }
    const QRect frame = fitOnScreen(m_given, available);
    m_fitted = frame == m_given ? QRect() : frame;
    return frame;
}

} // namespace platform
