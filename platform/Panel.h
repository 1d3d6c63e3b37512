// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Control.h"

#include <QString>

namespace platform {

// A panel: a window of its own that always lies above the images and shapes
// of its parent, with an outer and an inner bevel of the same width, a
// background colour and a centred caption in its font. Its children are
// aligned inside both bevels. Moving it repaints it on screen at once.
class Panel final : public PaintedControl, public Container
{
public:
    enum class Bevel { None, Raised, Lowered };

    explicit Panel(Container &parent); // colour button face, outer bevel raised, 1 px

    void setBevelOuter(Bevel bevel);
    void setBevelInner(Bevel bevel);
    void setBevelWidth(int width);
    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }

    QWidget *hostWidget() const override;

private:
    friend class PanelWidget;
    QRect alignArea() const override;
    bool staysOnTop() const override { return true; }
    void movedOnScreen() override;

    Bevel m_outer = Bevel::Raised;
    Bevel m_inner = Bevel::None;
    int m_bevelWidth = 1;
    QString m_caption;
};

} // namespace platform
