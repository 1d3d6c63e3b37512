// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Control.h"

#include <QString>

namespace platform {

// A label: fills its bounds with its colour (unless transparent) and draws its
// caption in its font colour, centred horizontally, from its top edge,
// wrapped at words to its width.
class Label final : public PaintedControl
{
public:
    explicit Label(Container &parent);

    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }
    void setTransparent(bool transparent);
    bool transparent() const { return m_transparent; }

private:
    friend class LabelWidget;
    QString m_caption;
    bool m_transparent = false;
};

} // namespace platform
