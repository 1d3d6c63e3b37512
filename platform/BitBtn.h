// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Control.h"

#include <QImage>
#include <QString>

#include <functional>

class QAbstractButton;

namespace platform {

// A push button with a picture left of its caption (15 px between them, the
// two centred together), drawn as the system's three-dimensional push
// button; as the default button it carries a dark outline and a dotted focus
// rectangle 4 px inside its edges; pressed, its face is flat with a shadow
// outline and picture and caption move 1 px right and down. "&" marks the
// access letter; it is only drawn underlined, no shortcut is registered
// for it: the window decides when the letter presses the button. A mouse
// click focuses it before the click handler runs; press() runs the handler
// without touching the focus (access key, Enter). Handlers run through
// runHandler, so a failure shows the error box.
class BitBtn final : public Control
{
public:
    explicit BitBtn(Container &parent);

    void setCaption(const QString &caption);
    QString caption() const;
    QChar accessLetter() const; // the letter after "&", lower case
    void setGlyph(const QImage &glyph);
    void setDefault(bool isDefault);
    void setOnClick(std::function<void()> handler);
    void press();

    QAbstractButton *button() const;
};

} // namespace platform
