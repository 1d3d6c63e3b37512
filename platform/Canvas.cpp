// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Canvas.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include <QFontMetrics>
#include <QPainter>

#include "platform/Colors.h"
#include "platform/Fonts.h"

namespace platform {

namespace {

using i64 = std::int64_t;
using i128 = __int128;

QRgb opaque(QColor color)
{
    return color.rgb() | 0xff000000u;
}

// Coordinates past the int32 range wrap as the 32-bit current point does.
int wrap32(i64 v)
{
    return static_cast<int>(static_cast<std::uint32_t>(v));
}

// A line of n steps along its major axis and a steps along its minor axis
// (0 <= a <= n) puts its pixel i, 0 <= i < n, f(i) = floor((2·i·a + n) / (2·n))
// steps along the minor axis: the minor offset rounded half up. f is
// monotone, so the pixels within a band of minor offsets are one range of i,
// found in closed form. The products reach 2^66, hence 128 bits.

// Smallest i with f(i) >= k (n when there is none).
i64 firstReaching(i64 k, i64 a, i64 n)
{
    if (k <= 0)
        return 0;
    if (a == 0)
        return n;
    const i128 num = i128(2) * n * k - n;
    const i128 den = i128(2) * a;
    const i128 i = (num + den - 1) / den;
    return i > n ? n : static_cast<i64>(i);
}

// Largest i with f(i) <= k (-1 when there is none).
i64 lastWithin(i64 k, i64 a, i64 n)
{
    if (k < 0)
        return -1;
    if (a == 0)
        return n - 1;
    const i128 num = i128(2) * n * k + n;
    const i128 den = i128(2) * a;
    const i128 i = (num + den - 1) / den - 1;
    return i >= n ? n - 1 : static_cast<i64>(i);
}

// The offsets g from start along one axis, in its direction sign, for which
// start + sign·g lies on the bitmap: lo <= g <= hi.
struct Band
{
    i64 lo;
    i64 hi;
};

Band bandFor(i64 start, int sign, i64 extent)
{
    if (sign >= 0)
        return {-start, extent - 1 - start};
    return {start - (extent - 1), start};
}

} // namespace

Canvas::Canvas(QSize size)
    : m_image(size.expandedTo(QSize(0, 0)), QImage::Format_RGB32), m_penColor(Qt::black),
      m_brushColor(Qt::white), m_font(defaultCanvasFont()), m_fontColor(colors::windowText())
{
    if (!m_image.isNull())
        m_image.fill(opaque(m_brushColor));
}

QRgb Canvas::pixel(int x, int y) const
{
    Q_ASSERT(m_image.rect().contains(x, y));
    return reinterpret_cast<const QRgb *>(m_image.constScanLine(y))[x];
}

void Canvas::setPenColor(QColor color)
{
    m_penColor = color;
}
void Canvas::setPenStyle(PenStyle style)
{
    m_penStyle = style;
}
void Canvas::setBrushColor(QColor color)
{
    m_brushColor = color;
}
void Canvas::setFont(const QFont &font)
{
    m_font = font;
}
void Canvas::setFontColor(QColor color)
{
    m_fontColor = color;
}

void Canvas::setChangedHandler(std::function<void(const QRect &)> handler)
{
    m_changed = std::move(handler);
}

void Canvas::touched(const QRect &rect)
{
    if (m_changed && !rect.isEmpty())
        m_changed(rect);
}

void Canvas::growTo(QSize size)
{
    const QSize old = m_image.size();
    const QSize grown = old.expandedTo(size);
    if (grown == old)
        return;
    QImage image(grown, QImage::Format_RGB32);
    // Out of memory (or beyond what QImage can address) Qt gives a null
    // image: keep the old surface, drawing stays clipped to it.
    if (image.isNull())
        return;
    image.fill(opaque(Qt::white));
    for (int y = 0; y < old.height(); ++y)
        std::copy_n(m_image.constScanLine(y), old.width() * sizeof(QRgb), image.scanLine(y));
    m_image = std::move(image);
    // The new area lies right of and below the old bitmap.
    touched(QRect(old.width(), 0, grown.width() - old.width(), grown.height()));
    touched(QRect(0, old.height(), old.width(), grown.height() - old.height()));
}

void Canvas::rectangle(int x1, int y1, int x2, int y2)
{
    if (x2 <= x1 || y2 <= y1)
        return;
    const i64 left = std::max<i64>(x1, 0);
    const i64 top = std::max<i64>(y1, 0);
    const i64 right = std::min<i64>(x2, m_image.width()); // exclusive
    const i64 bottom = std::min<i64>(y2, m_image.height());
    if (left >= right || top >= bottom)
        return;

    const QRgb brush = opaque(m_brushColor);
    const QRgb pen = opaque(m_penColor);
    const bool dotted = m_penStyle == PenStyle::Dot;
    auto *bits = reinterpret_cast<QRgb *>(m_image.bits());
    const i64 stride = m_image.bytesPerLine() / i64(sizeof(QRgb));

    for (i64 y = top; y < bottom; ++y)
        std::fill(bits + y * stride + left, bits + y * stride + right, brush);

    // The outline as one closed dotted path from the top-left corner: along
    // it the pattern alternates pixel by pixel, which is the parity of the
    // distance from that corner (the perimeter is even, so it closes).
    auto outline = [&](i64 x, i64 y) {
        bits[y * stride + x] = dotted && ((x - x1 + y - y1) & 1) ? brush : pen;
    };
    const i64 lastX = i64(x2) - 1;
    const i64 lastY = i64(y2) - 1;
    for (const i64 y : {i64(y1), lastY}) {
        if (y >= top && y < bottom)
            for (i64 x = left; x < right; ++x)
                outline(x, y);
    }
    for (const i64 x : {i64(x1), lastX}) {
        if (x >= left && x < right)
            for (i64 y = top; y < bottom; ++y)
                outline(x, y);
    }

    touched(QRect(int(left), int(top), int(right - left), int(bottom - top)));
}

void Canvas::moveTo(int x, int y)
{
    m_current = QPoint(x, y);
}

void Canvas::lineTo(int x, int y)
{
    const i64 x0 = m_current.x();
    const i64 y0 = m_current.y();
    m_current = QPoint(x, y);

    const i64 dx = i64(x) - x0;
    const i64 dy = i64(y) - y0;
    if (dx == 0 && dy == 0)
        return;

    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const i64 dMajor = xMajor ? dx : dy;
    const i64 dMinor = xMajor ? dy : dx;
    const i64 n = std::abs(dMajor);
    const i64 a = std::abs(dMinor);
    const int sMajor = dMajor > 0 ? 1 : -1;
    const int sMinor = dMinor >= 0 ? 1 : -1;
    const i64 major0 = xMajor ? x0 : y0;
    const i64 minor0 = xMajor ? y0 : x0;
    const i64 majorExtent = xMajor ? m_image.width() : m_image.height();
    const i64 minorExtent = xMajor ? m_image.height() : m_image.width();

    // Along the major axis the offset is i itself.
    const Band majorBand = bandFor(major0, sMajor, majorExtent);
    const Band minorBand = bandFor(minor0, sMinor, minorExtent);
    const i64 lo = std::max({i64(0), majorBand.lo, firstReaching(minorBand.lo, a, n)});
    const i64 hi = std::min({n - 1, majorBand.hi, lastWithin(minorBand.hi, a, n)});
    if (lo > hi)
        return;

    const QRgb pen = opaque(m_penColor);
    const QRgb gap = m_penStyle == PenStyle::Dot ? opaque(m_brushColor) : pen;
    auto *bits = reinterpret_cast<QRgb *>(m_image.bits());
    const i64 stride = m_image.bytesPerLine() / i64(sizeof(QRgb));
    const i64 majorStep = xMajor ? sMajor : sMajor * stride;
    const i64 minorStep = xMajor ? sMinor * stride : sMinor;

    // f(lo) and its remainder, then the usual error step per pixel.
    const i64 twoN = 2 * n;
    const i128 num = i128(2) * lo * a + n;
    i64 f = static_cast<i64>(num / twoN);
    i64 rem = static_cast<i64>(num % twoN);
    const i64 majorLo = major0 + sMajor * lo;
    const i64 minorLo = minor0 + sMinor * f;
    QRgb *p = bits + (xMajor ? minorLo * stride + majorLo : majorLo * stride + minorLo);
    // The dot pattern is counted from the line's start: 1 px dot, 1 px gap.
    for (i64 i = lo; i <= hi; ++i) {
        *p = (i & 1) ? gap : pen;
        p += majorStep;
        rem += 2 * a;
        if (rem >= twoN) {
            rem -= twoN;
            ++f;
            p += minorStep;
        }
    }

    const i64 majorHi = major0 + sMajor * hi;
    const i64 minorHi = minor0 + sMinor * static_cast<i64>((i128(2) * hi * a + n) / twoN);
    const i64 xa = xMajor ? majorLo : minorLo;
    const i64 ya = xMajor ? minorLo : majorLo;
    const i64 xb = xMajor ? majorHi : minorHi;
    const i64 yb = xMajor ? minorHi : majorHi;
    touched(QRect(QPoint(int(std::min(xa, xb)), int(std::min(ya, yb))),
                  QPoint(int(std::max(xa, xb)), int(std::max(ya, yb)))));
}

void Canvas::textOut(int x, int y, const QString &text)
{
    const QFontMetrics metrics(m_font);
    const i64 width = metrics.horizontalAdvance(text);
    const i64 height = metrics.height();
    m_current = QPoint(wrap32(i64(x) + width), y);

    const i64 left = std::max<i64>(x, 0);
    const i64 top = std::max<i64>(y, 0);
    const i64 right = std::min<i64>(i64(x) + width, m_image.width());
    const i64 bottom = std::min<i64>(i64(y) + height, m_image.height());
    if (left >= right || top >= bottom)
        return;
    const QRect clip(int(left), int(top), int(right - left), int(bottom - top));

    // The box lies partly on the bitmap, so x and y are within a box's size
    // of it and safe for the painter.
    QPainter painter(&m_image);
    painter.setClipRect(clip);
    painter.fillRect(clip, QColor(opaque(m_brushColor)));
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(m_font);
    painter.setPen(m_fontColor);
    painter.drawText(x, y + metrics.ascent(), text);
    painter.end();

    touched(clip);
}

} // namespace platform
