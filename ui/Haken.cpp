// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Haken.h"

#include <QPainter>
#include <QPen>
#include <QPolygon>

#include "platform/Colors.h"

QImage haken()
{
    QImage image(18, 18, QImage::Format_ARGB32);
    image.fill(platform::colors::olive);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        const QPolygon mark{QPoint(3, 9), QPoint(7, 13), QPoint(14, 4)};
        const auto stroke = [&](QRgb colour, int width, QPoint offset) {
            QPen pen{QColor(colour)};
            pen.setWidth(width);
            pen.setCapStyle(Qt::SquareCap);
            pen.setJoinStyle(Qt::MiterJoin);
            p.setPen(pen);
            p.drawPolyline(mark.translated(offset));
        };
        // A navy shadow below and right, a dark green rim, the bright stroke on top.
        stroke(platform::colors::navy, 4, QPoint(1, 1));
        stroke(platform::colors::green, 4, QPoint(0, 0));
        stroke(platform::colors::lime, 2, QPoint(0, 0));
    }
    // The olive background is the transparent colour of the picture.
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] == platform::colors::olive)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return image;
}
