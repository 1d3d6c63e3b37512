// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QWidget>

namespace testkit {

// What a window shows, read back as the screen has it: QWidget::grab in
// device pixels, and the places of its controls in the window.
inline QImage grabbed(QWidget *w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The widget's rectangle in its window, in the window's own pixels.
inline QRect inWindow(const QWidget *w)
{
    return {w->mapTo(w->window(), QPoint(0, 0)), w->size()};
}

inline QRgb at(const QImage &img, int x, int y)
{
    return img.pixel(x, y) | 0xff000000u;
}

// The bounding box of every pixel of that colour within area; null if none.
inline QRect box(const QImage &img, QRect area, QRgb colour)
{
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (at(img, x, y) == colour)
                found |= QRect(x, y, 1, 1);
    return found;
}

// Pixels of that colour within area, counted.
inline int count(const QImage &img, QRect area, QRgb colour)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += at(img, x, y) == colour;
    return n;
}

inline std::vector<QRgb> column(const QImage &img, int x, int y1, int y2)
{
    std::vector<QRgb> p;
    for (int y = y1; y <= y2; ++y)
        p.push_back(at(img, x, y));
    return p;
}

inline std::vector<QRgb> row(const QImage &img, int y, int x1, int x2)
{
    std::vector<QRgb> p;
    for (int x = x1; x <= x2; ++x)
        p.push_back(at(img, x, y));
    return p;
}

// The share of the pixels that have that colour.
inline double share(const std::vector<QRgb> &pixels, QRgb colour)
{
    if (pixels.empty())
        return 0;
    return double(std::count(pixels.begin(), pixels.end(), colour)) / double(pixels.size());
}

// A dotted line one pixel on, one pixel off: every second pixel has the colour.
inline bool dotted(const std::vector<QRgb> &pixels, QRgb colour)
{
    if (pixels.size() < 8)
        return false;
    for (std::size_t i = 1; i < pixels.size(); ++i)
        if ((pixels[i] == colour) == (pixels[i - 1] == colour))
            return false;
    return true;
}

} // namespace testkit
