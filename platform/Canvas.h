// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

namespace testkit {
struct CanvasProbe;
}

namespace platform {

// A drawing surface: a bitmap of fixed size (until it is grown) with a pen, a brush, a font and a
// current point, in px from the top-left corner. It paints its own pixels so
// that the rules the program was drawn against hold exactly:
// - rectangle(x1, y1, x2, y2) fills columns x1..x2−1 and rows y1..y2−1 with the
//   brush and draws the outermost of them with the pen;
// - lineTo paints the current point and not the end point (Bresenham), then
//   makes the end point current; a dotted pen paints its gaps in the brush
//   colour;
// - textOut writes in the font colour, fills the rest of the text box with the
//   brush and moves the current point to (x + width, y).
// Every operation replaces the pixels it paints; what falls outside the bitmap
// is lost. Any int32 coordinate is allowed: lines are clipped analytically, so
// a line costs what its visible pixels cost, not what its length is.
// Every line is 1 px wide. A new canvas is white all over and has a white
// brush, a black solid pen and the default font in the window-text colour.
// A dotted pen paints 1 px dot, 1 px gap, counted from a line's start (the
// start pixel is a dot); a rectangle's dotted outline runs as one closed path
// from its top-left corner.
// A text's glyphs are clipped to its box.
class Canvas final
{
public:
    enum class PenStyle { Solid, Dot };

    explicit Canvas(QSize size);

    QSize size() const { return m_image.size(); }
    const QImage &image() const { return m_image; }
    QRgb pixel(int x, int y) const; // for tests and inspection; must be inside

    QColor penColor() const { return m_penColor; }
    PenStyle penStyle() const { return m_penStyle; }
    QColor brushColor() const { return m_brushColor; }
    QFont font() const { return m_font; }
    QColor fontColor() const { return m_fontColor; }

    void setPenColor(QColor color);
    void setPenStyle(PenStyle style);
    void setBrushColor(QColor color);
    void setFont(const QFont &font);
    void setFontColor(QColor color);

    void rectangle(int x1, int y1, int x2, int y2);
    void moveTo(int x, int y);
    void lineTo(int x, int y);
    void textOut(int x, int y, const QString &text);

    // Grows the bitmap to at least size in each direction, never shrinking
    // it: what it holds stays at the top-left, the new area is white, and the
    // pen, brush, font and current point stay as they are.
    void growTo(QSize size); // keeps the old surface when a larger one cannot be made

    // Called after each painting operation with the rectangle it touched
    // (clipped to the bitmap, never empty), so a view repaints only that.
    void setChangedHandler(std::function<void(const QRect &)> handler);

private:
    friend struct testkit::CanvasProbe;
    void touched(const QRect &rect); // tells the changed handler

    QImage m_image;
    QColor m_penColor;
    PenStyle m_penStyle = PenStyle::Solid;
    QColor m_brushColor;
    QFont m_font;
    QColor m_fontColor;
    QPoint m_current;
    std::function<void(const QRect &)> m_changed;
};

} // namespace platform
