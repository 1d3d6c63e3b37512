// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Control.h"

namespace platform {

// A circle shape: a circle of diameter min(width, height), centred along the
// longer side with the offset rounded down, outlined with the pen colour and
// filled with the brush colour.
class Shape final : public PaintedControl
{
public:
    explicit Shape(Container &parent);

    void setPenColor(QColor color);
    void setBrushColor(QColor color);
    QColor penColor() const { return m_pen; }
    QColor brushColor() const { return m_brush; }

    // The circle's bounds in the shape's own coordinates.
    QRect circleRect() const;

    // The accessible value, as text (a marker's place on the track).
    void setAccessibleValue(const QString &value) { m_accessibleValue = value; }
    QString accessibleValue() const { return m_accessibleValue; }

private:
    QColor m_pen = Qt::black;
    QColor m_brush = Qt::white;
    QString m_accessibleValue;
};

} // namespace platform
