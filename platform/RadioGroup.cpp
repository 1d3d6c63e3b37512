// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/RadioGroup.h"

#include <algorithm>
#include <vector>

#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPainter>
#include <QPalette>
#include <qdrawutil.h>
#include <QRadioButton>

namespace platform {

namespace {

// Qt's own Tab chain stops at every radio button; only the selected one of a
// group may take the focus by Tab, the others only by a click or an arrow key.
void updateTabStops(const std::vector<QRadioButton *> &items)
{
    const bool anyChecked =
        std::any_of(items.begin(), items.end(), [](const QRadioButton *b) { return b->isChecked(); });
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool stop = anyChecked ? items[i]->isChecked() : i == 0;
        items[i]->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

} // namespace

// The frame with its caption; places its items in equal rows below the
// caption line, as wide as the frame allows.
class RadioGroupWidget final : public QGroupBox
{
public:
    static constexpr int CaptionLeft = 8;

    explicit RadioGroupWidget(QWidget *parent) : QGroupBox(parent) {}

    std::vector<QRadioButton *> items;

    void setItems(const QStringList &texts)
    {
        for (QRadioButton *b : items)
            delete b;
        items.clear();
        for (const QString &t : texts) {
            auto *b = new QRadioButton(t, this);
            b->setAutoExclusive(true);
            connect(b, &QAbstractButton::toggled, this, [this] { updateTabStops(items); });
            b->show();
            items.push_back(b);
        }
        updateTabStops(items);
        arrange();
    }

    void arrange()
    {
        if (items.empty())
            return;
        const int lineHeight = QFontMetrics(font()).height();
        const int rows = static_cast<int>(items.size());
        const int room = std::max(0, height() - lineHeight - 5);
        const int rowHeight = room / rows;
        const int topMargin = lineHeight + 1 + (room % rows) / 2;
        const int itemWidth = std::max(0, width() - 10);
        for (int i = 0; i < rows; ++i)
            items[static_cast<std::size_t>(i)]->setGeometry(8, topMargin + i * rowHeight, itemWidth - 4,
                                                            rowHeight);
    }

protected:
    // The style's group box lays a shade over its inside; the group is its
    // own colour all over, with an etched frame from the caption's middle
    // line down and the caption on the group's colour over the frame.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QPalette &pal = palette();
        const QColor background = pal.color(QPalette::Window);
        painter.fillRect(rect(), background);
        const QFontMetrics metrics(font());
        const QRect frame = rect().adjusted(0, metrics.height() / 2, 0, 0);
        qDrawShadeRect(&painter, frame, pal, true, 1, 0);
        if (title().isEmpty())
            return;
        const QRect caption(CaptionLeft, 0, metrics.horizontalAdvance(title()) + 2, metrics.height());
        painter.fillRect(caption, background);
        painter.setPen(pal.color(QPalette::WindowText));
        painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, title());
    }

    void resizeEvent(QResizeEvent *event) override
    {
        QGroupBox::resizeEvent(event);
        arrange();
    }
    void changeEvent(QEvent *event) override
    {
        QGroupBox::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            arrange();
    }
};

namespace {

RadioGroupWidget *box(const Control &control)
{
    return static_cast<RadioGroupWidget *>(control.widget());
}

} // namespace

RadioGroup::RadioGroup(Container &parent) : Control(parent, new RadioGroupWidget(parent.hostWidget())) {}

void RadioGroup::setCaption(const QString &caption)
{
    box(*this)->setTitle(caption);
}

void RadioGroup::setItems(const QStringList &items)
{
    box(*this)->setItems(items);
}

int RadioGroup::itemIndex() const
{
    const auto &items = box(*this)->items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i]->isChecked())
            return static_cast<int>(i);
    }
    return -1;
}

void RadioGroup::setItemIndex(int index)
{
    const auto &items = box(*this)->items;
    index = std::clamp(index, -1, count() - 1);
    if (index == itemIndex())
        return;
    if (index >= 0) {
        items[static_cast<std::size_t>(index)]->setChecked(true);
        return;
    }
    // An exclusive button refuses to be unchecked while it is the checked one.
    for (QRadioButton *b : items) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    updateTabStops(items);
}

QRadioButton *RadioGroup::item(int index) const
{
    const auto &items = box(*this)->items;
    if (index < 0 || index >= count())
        return nullptr;
    return items[static_cast<std::size_t>(index)];
}

int RadioGroup::count() const
{
    return static_cast<int>(box(*this)->items.size());
}

} // namespace platform
