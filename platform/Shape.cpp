// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Shape.h"

#include <algorithm>

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "platform/Accessible.h"

namespace platform {

namespace {

// Only the circle is painted; around it the parent shows through.
class ShapeWidget final : public QWidget, public ValueTextWidget
{
public:
    ShapeWidget(Shape &shape, QWidget *parent) : QWidget(parent), m_shape(shape) {}

    QString accessibleValue() const override { return m_shape.accessibleValue(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QRect circle = m_shape.circleRect();
        // Empty as soon as the width or height is 0 or less.
        if (circle.isEmpty())
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, false);
        // Width 0 makes a cosmetic pen, one pixel wide under any transformation.
        p.setPen(QPen(m_shape.penColor(), 0));
        p.setBrush(m_shape.brushColor());
        // Qt's outline covers width + 1 pixels; the circle is to cover exactly
        // its diameter.
        p.drawEllipse(circle.adjusted(0, 0, -1, -1));
    }

private:
    Shape &m_shape;
};

} // namespace

// The widget is created before this object's own members exist, so its constructor may only bind
// the reference and must not read colours or size through it.
Shape::Shape(Container &parent) : PaintedControl(parent, new ShapeWidget(*this, parent.hostWidget())) {}

void Shape::setPenColor(QColor color)
{
    if (color == m_pen)
        return;
    // paintEvent() reads the colour back through penColor() at each paint, so the widget holds no
    // copy to keep in step.
    m_pen = color;
    applyColors();
}

void Shape::setBrushColor(QColor color)
{
    if (color == m_brush)
        return;
    m_brush = color;
    applyColors();
}

QRect Shape::circleRect() const
{
    const int w = std::clamp(width(), 0, safeCoordinate);
    const int h = std::clamp(height(), 0, safeCoordinate);
    // With both sides at least 0, the halving below rounds down: 10 by 5 gives d = 5 and the
    // rectangle (2, 0, 5, 5).
    const int d = std::min(w, h);
    return QRect((w - d) / 2, (h - d) / 2, d, d);
}

} // namespace platform
