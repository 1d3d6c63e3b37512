// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Image.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "platform/Accessible.h"
#include "platform/Application.h"

namespace platform {

// Copies the touched part of the bitmap to the screen, as Scribble does; no
// background of its own, so the parent shows beside and before the bitmap.
class ImageWidget final : public QWidget, public PressableWidget
{
public:
    explicit ImageWidget(QWidget *parent) : QWidget(parent) { setAutoFillBackground(false); }

    void setOwner(Image *owner) { m_owner = owner; }

    void clicked()
    {
        if (m_owner && m_owner->m_onClick)
            runHandler(m_owner->m_onClick);
    }

    // Assistive technology presses the image as a click does.
    bool pressable() const override { return m_owner && m_owner->m_onClick; }
    void press() override { clicked(); }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (!m_owner || !m_owner->m_canvas)
            return;
        const QImage &image = m_owner->m_canvas->image();
        const QRect r = event->rect() & image.rect();
        if (r.isEmpty())
            return;
        QPainter painter(this);
        painter.drawImage(r, image, r);
    }

    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton)
            m_pressed = true;
        QWidget::mousePressEvent(event);
    }

    // The second press of a double-click comes as a double-click event, which
    // the program does not handle: its release is no click, so a double-click
    // counts once. Qt's default would take it for another press.
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        m_pressed = false;
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A click is a press and a release of the left button, both over the image.
        if (event->button() != Qt::LeftButton) {
            QWidget::mouseReleaseEvent(event);
            return;
        }
        const bool click = m_pressed && rect().contains(event->position().toPoint());
        m_pressed = false;
        if (click)
            clicked();
    }

private:
    Image *m_owner = nullptr;
    bool m_pressed = false;
};

Image::Image(Container &parent) : Control(parent, new ImageWidget(parent.hostWidget()))
{
    static_cast<ImageWidget *>(widget())->setOwner(this);
}

Image::~Image()
{
    if (auto *w = static_cast<ImageWidget *>(widget()))
        w->setOwner(nullptr);
}

Canvas &Image::canvas()
{
    if (!m_canvas) {
        m_canvas = std::make_unique<Canvas>(QSize(std::max(width(), 0), std::max(height(), 0)));
        QPointer<QWidget> view = widget();
        m_canvas->setChangedHandler([view](const QRect &r) {
            if (view)
                view->update(r);
        });
        // The new white bitmap now covers what the parent showed there.
        if (view)
            view->update(m_canvas->image().rect());
    }
    return *m_canvas;
}

void Image::growCanvas()
{
    canvas().growTo(QSize(width(), height()));
}

void Image::setOnClick(std::function<void()> handler)
{
    m_onClick = std::move(handler);
}

void Image::applyColors() {}

} // namespace platform
