// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Panel.h"

#include <algorithm>

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "platform/Accessible.h"
#include "platform/Colors.h"
#include "platform/Edge.h"
#include "platform/PaintedNow.h"

namespace platform {

namespace {

// One bevel, width rings from the outside in.
void drawBevel(QPainter &p, QRect r, int width, QColor topColor, QColor bottomColor)
{
    // Stops early once the rectangle is used up: 5 by 5 pixels with width 4 get rings of 5, 3 and
    // 1, and the fourth is left out.
    for (int i = 0; i < width && r.width() > 0 && r.height() > 0; ++i) {
        drawEdge(p, r, topColor, bottomColor);
        r.adjust(1, 1, -1, -1);
    }
}

} // namespace

// Paints the panel: background, outer then inner bevel, centred caption.
// Children of the panel are widgets of its own and paint above it.
class PanelWidget final : public QWidget, public CaptionedWidget
{
public:
    // Keeps the reference only: the Panel's own members do not exist yet when its constructor
    // creates this widget.
    PanelWidget(Panel &panel, QWidget *parent) : QWidget(parent), m_panel(panel) {}

    QString accessibleCaption() const override { return m_panel.m_caption; }
    QAccessible::Role captionRole() const override { return QAccessible::Pane; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QColor light = palette().color(QPalette::Light);
        const QColor dark = palette().color(QPalette::Dark);
        // Unlike a label, a panel fills its background even with an invalid colour, then taking
        // the palette's.
        const QColor background =
            m_panel.color().isValid() ? m_panel.color() : palette().color(QPalette::Button);
        p.fillRect(rect(), background);

        // What the bevels leave free: at 100 by 40 with width 2 and both bevels set, it shrinks to
        // 96 by 36, then to 92 by 32, where the caption is centred.
        QRect r = rect();
        const int w = m_panel.m_bevelWidth;
        for (Panel::Bevel bevel : {m_panel.m_outer, m_panel.m_inner}) {
            if (bevel == Panel::Bevel::None)
                continue;
            const bool raised = bevel == Panel::Bevel::Raised;
            drawBevel(p, r, w, raised ? light : dark, raised ? dark : light);
            // drawBevel shrinks only its own copy of the rectangle, so the bevel's width comes off
            // here.
            r.adjust(w, w, -w, -w);
        }

        if (!m_panel.m_caption.isEmpty()) {
            const QColor text =
                m_panel.fontColor().isValid() ? m_panel.fontColor() : palette().color(QPalette::WindowText);
            p.setPen(text);
            p.setFont(font());
            p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, m_panel.m_caption);
        }
    }

private:
    Panel &m_panel;
};

Panel::Panel(Container &parent) : PaintedControl(parent, new PanelWidget(*this, parent.hostWidget()))
{
    setColor(colors::buttonFace());
    widget()->raise();
}

void Panel::setBevelOuter(Bevel bevel)
{
    if (bevel == m_outer)
        return;
    m_outer = bevel;
    widget()->update();
    // alignArea() depends on which bevels are set, so a repaint alone would not be enough.
    realign();
}

void Panel::setBevelInner(Bevel bevel)
{
    if (bevel == m_inner)
        return;
    m_inner = bevel;
    widget()->update();
    realign();
}

void Panel::setBevelWidth(int width)
{
    if (width == m_bevelWidth)
        return;
    m_bevelWidth = width;
    widget()->update();
    realign();
}

void Panel::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    const bool followsAnother = !m_caption.isEmpty();
    m_caption = caption;
    if (followsAnother)
        CaptionedWidget::tellCaptionChanged(widget());
    widget()->update();
}

// A control created in the panel gets this widget as its Qt parent, so its coordinates start at
// the panel's corner, as alignArea() does.
QWidget *Panel::hostWidget() const
{
    return widget();
}

QRect Panel::alignArea() const
{
    int inset = 0;
    for (Bevel bevel : {m_outer, m_inner}) {
        if (bevel != Bevel::None)
            inset += m_bevelWidth;
    }
    // The inset has to match the room paintEvent gives the bevels; a negative width or height
    // counts as 0 before it comes off.
    return QRect(0, 0, std::max(0, width()), std::max(0, height())).adjusted(inset, inset, -inset, -inset);
}

void Panel::movedOnScreen()
{
    // The panel is a window of its own: on screen at its new place before the
    // handler that moved it goes on; what it uncovered waits for the loop.
    if (QWidget *w = widget(); w && w->isVisible()) {
        // repaint() paints at once, where update() would wait for the event loop; it comes first
        // because showPaintedNow() only brings out what is already painted.
        w->repaint();
        showPaintedNow();
    }
}

} // namespace platform
