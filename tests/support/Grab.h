// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QWidget>

namespace testkit {

// Whether the widget paints no pixel of its own: rendered without the
// window background onto a transparent image, which stays transparent
// wherever the widget does not paint.
inline bool paintsNothing(QWidget *widget)
{
    if (widget->size().isEmpty())
        return false;
    QImage shot(widget->size(), QImage::Format_ARGB32);
    shot.fill(Qt::transparent);
    widget->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qAlpha(shot.pixel(x, y)) != 0)
                return false;
    return true;
}

} // namespace testkit
