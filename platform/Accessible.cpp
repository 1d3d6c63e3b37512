// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Accessible.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QAccessibleWidget>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "platform/AccessibleBus.h"
#include "platform/AccessibleSpinField.h"

namespace platform {

namespace {

// What a widget of ours tells is read from it at every question: a widget
// that is going away tells nothing more than a plain one.
template <typename Part>
Part *partOf(const QAccessibleWidget &iface)
{
    return iface.isValid() ? dynamic_cast<Part *>(iface.object()) : nullptr;
}

class CaptionAccessible final : public QAccessibleWidget
{
public:
    explicit CaptionAccessible(QWidget *widget) : QAccessibleWidget(widget) {}

    QAccessible::Role role() const override
    {
        const CaptionedWidget *captioned = partOf<CaptionedWidget>(*this);
        return captioned && !captioned->accessibleCaption().isEmpty() ? captioned->captionRole()
                                                                      : QAccessibleWidget::role();
    }

    QString text(QAccessible::Text kind) const override
    {
        const CaptionedWidget *captioned = partOf<CaptionedWidget>(*this);
        const QString caption = captioned ? captioned->accessibleCaption() : QString();
        if (caption.isEmpty())
            return QAccessibleWidget::text(kind);
        const bool named = !widget()->accessibleName().isEmpty();
        // Runs of blanks that only place a caption on screen say nothing.
        if (kind == QAccessible::Name && !named)
            return caption.simplified();
        if (kind == QAccessible::Description && named && widget()->accessibleDescription().isEmpty())
            return caption.simplified();
        return QAccessibleWidget::text(kind);
    }
};

class PressAccessible final : public QAccessibleWidget
{
public:
    explicit PressAccessible(QWidget *widget) : QAccessibleWidget(widget) {}

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (const PressableWidget *pressable = partOf<PressableWidget>(*this);
            pressable && pressable->pressable())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &name) override
    {
        PressableWidget *pressable = partOf<PressableWidget>(*this);
        if (name == pressAction() && pressable && pressable->pressable()) {
            pressable->press();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

class ValueTextAccessible final : public QAccessibleWidget
{
public:
    explicit ValueTextAccessible(QWidget *widget) : QAccessibleWidget(widget) {}

    QString text(QAccessible::Text kind) const override
    {
        const ValueTextWidget *valued = partOf<ValueTextWidget>(*this);
        if (kind == QAccessible::Value && valued)
            return valued->accessibleValue();
        return QAccessibleWidget::text(kind);
    }
};

// A bar item that only makes room: only blanks, no submenu.
bool isSpacer(const QAction *item)
{
    return item && !item->isSeparator() && !item->menu() && qobject_cast<const QMenuBar *>(item->parent()) &&
        !item->text().isEmpty() && item->text().trimmed().isEmpty();
}

// A menu item that only makes room. It stays one of the bar's children, so the
// others keep their places (the bar's focus events count its actions), and
// offers nothing. The arrow keys stop on it as on the others, so it answers
// there: it is read as an empty item ("leer"), never as a separator, which
// screen readers would read as a line.
class SpacerItem final : public QAccessibleInterface
{
public:
    explicit SpacerItem(QAction *item) : m_item(item) {}

    bool isValid() const override { return !m_item.isNull(); }
    QObject *object() const override { return m_item; }
    QAccessibleInterface *parent() const override
    {
        return m_item ? QAccessible::queryAccessibleInterface(m_item->parent()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? QStringLiteral("leer") : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessible::Role role() const override { return QAccessible::MenuItem; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.focusable = true;
        s.invisible = !m_item || !m_item->isVisible();
        return s;
    }

    QRect rect() const override
    {
        const auto *bar = m_item ? qobject_cast<const QMenuBar *>(m_item->parent()) : nullptr;
        if (!bar)
            return {};
        const QRect r = bar->actionGeometry(m_item);
        return QRect(bar->mapToGlobal(r.topLeft()), r.size());
    }

private:
    QPointer<QAction> m_item;
};

// Qt asks for each class name of the object in turn, the most derived first;
// our widget classes have no meta-object of their own and are known by their
// parts.
QAccessibleInterface *interfaceFor(const QString &, QObject *object)
{
    if (auto *item = qobject_cast<QAction *>(object))
        return isSpacer(item) ? new SpacerItem(item) : nullptr;
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (auto *field = qobject_cast<QLineEdit *>(widget); field && dynamic_cast<SpinField *>(field))
        return spinFieldAccessible(field);
    if (dynamic_cast<CaptionedWidget *>(widget))
        return new CaptionAccessible(widget);
    if (dynamic_cast<PressableWidget *>(widget))
        return new PressAccessible(widget);
    if (dynamic_cast<ValueTextWidget *>(widget))
        return new ValueTextAccessible(widget);
    return nullptr;
}

} // namespace

void useAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(interfaceFor);
        guardAccessibleBus();
        return true;
    }();
    Q_UNUSED(installed);
}

CaptionedWidget::CaptionedWidget()
{
    useAccessibleInterfaces();
}

void CaptionedWidget::tellCaptionChanged(QWidget *widget)
{
    if (!widget)
        return;
    const bool named = !widget->accessibleName().isEmpty();
    QAccessibleEvent event(widget, named ? QAccessible::DescriptionChanged : QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

PressableWidget::PressableWidget()
{
    useAccessibleInterfaces();
}

ValueTextWidget::ValueTextWidget()
{
    useAccessibleInterfaces();
}

SpinField::SpinField()
{
    useAccessibleInterfaces();
}

std::optional<int> spinValueFrom(const QVariant &value, int minimum, int maximum)
{
    bool number = false;
    const double wanted = value.toDouble(&number);
    if (!number || !std::isfinite(wanted))
        return std::nullopt;
    double low = std::numeric_limits<int>::min();
    double high = std::numeric_limits<int>::max();
    if (minimum != maximum) {
        low = std::min(minimum, maximum);
        high = std::max(minimum, maximum);
    }
    return static_cast<int>(std::round(std::clamp(wanted, low, high)));
}

} // namespace platform
