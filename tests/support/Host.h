// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QWidget>

#include "platform/Control.h"

namespace testkit {

// A top-level window holding the controls under test. Sized, it lays its
// aligned children out over its whole client area; placed with a background,
// it shows that colour wherever no control paints, so what shows through is
// plain to see. setArea() gives it an align area of the test's choosing,
// which it does not change by itself.
class Host : public platform::Container
{
public:
    explicit Host(QSize size);
    Host(QRect geometry, QColor background);

    QWidget *hostWidget() const override { return m_widget.get(); }
    void setArea(QRect area) { m_area = area; }

    // Shows the window and waits until it is exposed, or active.
    void showExposed();
    void showActive();
    QImage grab() const;

protected:
    QRect alignArea() const override;

private:
    std::unique_ptr<QWidget> m_widget = std::make_unique<QWidget>();
    std::optional<QRect> m_area;
};

} // namespace testkit
