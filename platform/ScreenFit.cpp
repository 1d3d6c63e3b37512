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

} // namespace platform
