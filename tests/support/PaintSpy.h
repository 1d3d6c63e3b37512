// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRect>
#include <QWidget>

namespace testkit {

// Notes the rectangle of every paint event a widget receives.
class PaintSpy final : public QObject
{
public:
    explicit PaintSpy(QWidget *w) { w->installEventFilter(this); }
    int count() const { return static_cast<int>(rects.size()); }
    std::vector<QRect> rects;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            rects.push_back(static_cast<QPaintEvent *>(event)->rect());
        return false;
    }
};

} // namespace testkit
