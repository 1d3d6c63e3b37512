// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Label.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "platform/Accessible.h"
#include "platform/Colors.h"

namespace platform {

// Paints the label itself; a transparent one leaves its background to
// whatever lies beneath it.
class LabelWidget final : public QWidget, public CaptionedWidget
{
public:
    // Runs while the Label is still being built, before its caption and transparency exist, so it
    // may only keep the reference and must not read through it.
    LabelWidget(Label &label, QWidget *parent) : QWidget(parent), m_label(label) {}

    QString accessibleCaption() const override { return m_label.m_caption; }
    QAccessible::Role captionRole() const override { return QAccessible::StaticText; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // An invalid colour fills nothing, so such a label shows what lies beneath just as a
        // transparent one does.
        if (!m_label.m_transparent && m_label.color().isValid())
            p.fillRect(rect(), m_label.color());
        if (m_label.m_caption.isEmpty())
            return;
        const QColor text =
            m_label.fontColor().isValid() ? m_label.fontColor() : palette().color(QPalette::WindowText);
        p.setPen(text);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_label.m_caption);
    }

private:
    Label &m_label;
};

Label::Label(Container &parent) : PaintedControl(parent, new LabelWidget(*this, parent.hostWidget()))
{
    setColor(colors::buttonFace());
    setFontColor(colors::windowText());
}

void Label::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    // Only a caption that replaces another is told: "" to "A" stays silent, while "A" to "B" or
    // back to "" is told.
    const bool followsAnother = !m_caption.isEmpty();
    m_caption = caption;
    // Told after the new caption is stored, since accessibleCaption() reads m_caption and would
    // otherwise still answer with the old one.
    if (followsAnother)
        CaptionedWidget::tellCaptionChanged(widget());
    if (widget())
        widget()->update();
}

void Label::setTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    if (widget())
        widget()->update();
}

} // namespace platform
