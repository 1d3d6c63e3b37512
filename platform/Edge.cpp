// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Edge.h"

#include <QPainter>

namespace platform {

// Fills four one-pixel strips in order, so a later one wins where they overlap: the bottom row
// repaints the left column's last pixel.
void drawEdge(QPainter &p, QRect r, QColor topLeft, QColor bottomRight)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    const int l = r.left();
    const int t = r.top();
    // Inclusive: left 0 and width 10 give 9.
    const int rt = r.right();
    const int b = r.bottom();
    p.fillRect(QRect(l, t, 1, b - t + 1), topLeft);
    p.fillRect(QRect(l, t, rt - l, 1), topLeft);
    p.fillRect(QRect(rt, t, 1, b - t + 1), bottomRight);
    p.fillRect(QRect(l, b, rt - l + 1, 1), bottomRight);
}

} // namespace platform
