// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Accessible.h"

#include <utility>

#include <QAccessibleWidget>
#include <QAction>
#include <QFontMetrics>
#include <QHash>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>

namespace platform {

namespace {

// What the program told us about one widget or menu item.
struct Traits
{
    bool hasCaption = false;
    QAccessible::Role role = QAccessible::Client;
    QString caption;
    std::function<void()> press;
    bool hidden = false;
    std::function<SpinValue *()> spinOwner;
};

// Never destroyed: a widget may still be going away while the program ends.
QHash<const QObject *, Traits> &registry()
{
    static auto *traits = new QHash<const QObject *, Traits>;
    return *traits;
}

const Traits *traitsOf(const QObject *object)
{
    const auto it = registry().constFind(object);
    return it == registry().constEnd() ? nullptr : &*it;
}

class ControlAccessible final : public QAccessibleWidget
{
public:
    explicit ControlAccessible(QWidget *widget) : QAccessibleWidget(widget) {}

    QAccessible::Role role() const override
    {
        const Traits *t = traitsOf(object());
        return t && t->hasCaption ? t->role : QAccessibleWidget::role();
    }

    QString text(QAccessible::Text kind) const override
    {
        const Traits *t = traitsOf(object());
        if (!t || !t->hasCaption)
            return QAccessibleWidget::text(kind);
        const bool named = !widget()->accessibleName().isEmpty();
        // Runs of blanks that only place a caption on screen say nothing.
        if (kind == QAccessible::Name && !named)
            return t->caption.simplified();
        if (kind == QAccessible::Description && named && widget()->accessibleDescription().isEmpty())
            return t->caption.simplified();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        const Traits *t = traitsOf(object());
        if (t && t->press)
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString &name) override
    {
        const Traits *t = traitsOf(object());
        if (name == pressAction() && t && t->press) {
            const std::function<void()> press = t->press; // the command may change the traits
            press();
            return;
        }
        QAccessibleWidget::doAction(name);
    }
};

// A menu item that only makes room. It stays one of the bar's children, so the
// others keep their places, but says nothing and offers nothing.
class HiddenItem final : public QAccessibleInterface
{
public:
    explicit HiddenItem(QAction *item) : m_item(item) {}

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
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessible::Role role() const override { return QAccessible::Separator; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = true;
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

// The field of a spin edit, told as a spin box: its text can be read and
// edited as a line edit's, and it has a value, a range and a step.
class SpinFieldAccessible final : public QAccessibleWidget,
                                  public QAccessibleTextInterface,
                                  public QAccessibleEditableTextInterface,
                                  public QAccessibleValueInterface
{
public:
    explicit SpinFieldAccessible(QLineEdit *field) : QAccessibleWidget(field, QAccessible::SpinBox) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        switch (type) {
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface *>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface *>(this);
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface *>(this);
        default:
            return QAccessibleWidget::interface_cast(type);
        }
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !field()->isReadOnly();
        s.readOnly = field()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? field()->text() : QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString &text) override
    {
        if (kind == QAccessible::Value)
            field()->setText(text);
        else
            QAccessibleWidget::setText(kind, text);
    }

    // Value, range and step.
    QVariant currentValue() const override { return owner() ? QVariant(owner()->value()) : QVariant(); }
    void setCurrentValue(const QVariant &value) override
    {
        if (owner())
            owner()->setValue(value.toInt());
    }
    QVariant maximumValue() const override { return owner() ? QVariant(owner()->maxValue()) : QVariant(); }
    QVariant minimumValue() const override { return owner() ? QVariant(owner()->minValue()) : QVariant(); }
    QVariant minimumStepSize() const override
    {
        return owner() ? QVariant(owner()->increment()) : QVariant();
    }

    // Reading the text.
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        if (index == 0 && field()->hasSelectedText()) {
            *start = field()->selectionStart();
            *end = field()->selectionEnd();
        }
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int) override { field()->deselect(); }
    void setSelection(int, int start, int end) override { field()->setSelection(start, end - start); }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }
    QString text(int start, int end) const override { return field()->text().mid(start, end - start); }
    int characterCount() const override { return int(field()->text().size()); }
    void scrollToSubstring(int start, int) override { field()->setCursorPosition(start); }
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;
        return {};
    }

    // The field is left-aligned and its numbers are short enough never to
    // scroll, so a character's place follows from the text before it.
    QRect characterRect(int offset) const override
    {
        const QString text = field()->text();
        if (offset < 0 || offset >= text.size())
            return {};
        const QFontMetrics metrics(field()->font());
        const QRect inner = textArea();
        const int x = inner.left() + metrics.horizontalAdvance(text.left(offset));
        const QRect r(x, inner.top() + (inner.height() - metrics.height()) / 2,
                      metrics.horizontalAdvance(text.at(offset)), metrics.height());
        return QRect(field()->mapToGlobal(r.topLeft()), r.size());
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = field()->mapFromGlobal(point);
        const QString text = field()->text();
        const QFontMetrics metrics(field()->font());
        const int x = local.x() - textArea().left();
        for (int i = 0; i < text.size(); ++i)
            if (x < metrics.horizontalAdvance(text.left(i + 1)))
                return x < 0 ? -1 : i;
        return -1;
    }

    // Editing, as pasting does.
    void deleteText(int start, int end) override
    {
        field()->setText(field()->text().remove(start, end - start));
    }
    void insertText(int offset, const QString &text) override
    {
        field()->setText(field()->text().insert(offset, text));
    }
    void replaceText(int start, int end, const QString &text) override
    {
        field()->setText(field()->text().replace(start, end - start, text));
    }

private:
    QLineEdit *field() const { return static_cast<QLineEdit *>(widget()); }

    SpinValue *owner() const
    {
        const Traits *t = traitsOf(object());
        return t && t->spinOwner ? t->spinOwner() : nullptr;
    }

    QRect textArea() const
    {
        const QMargins margins = field()->textMargins();
        return field()->contentsRect().marginsRemoved(margins).adjusted(2, 0, 0, 0);
    }
};

QAccessibleInterface *makeInterface(const QString &, QObject *object)
{
    const Traits *t = traitsOf(object);
    if (!t)
        return nullptr;
    if (t->hidden) {
        auto *item = qobject_cast<QAction *>(object);
        return item ? new HiddenItem(item) : nullptr;
    }
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (t->spinOwner)
        if (auto *field = qobject_cast<QLineEdit *>(widget))
            return new SpinFieldAccessible(field);
    return new ControlAccessible(widget);
}

// The traits of an object, made on first use; they go with the object.
Traits &traitsFor(QObject *object)
{
    static const bool installed = [] {
        QAccessible::installFactory(makeInterface);
        return true;
    }();
    Q_UNUSED(installed);
    auto &all = registry();
    if (!all.contains(object))
        QObject::connect(object, &QObject::destroyed, [](QObject *gone) { registry().remove(gone); });
    return all[object];
}

// Qt may have made and kept an interface already (setting a name announces
// the change); one of the wrong kind makes way for the one the traits ask for.
void makeWay(QObject *object)
{
    QAccessibleInterface *cached = QAccessible::queryAccessibleInterface(object);
    const Traits *t = traitsOf(object);
    if (!cached || !t)
        return;
    const bool fits = t->hidden ? dynamic_cast<HiddenItem *>(cached) != nullptr
        : t->spinOwner          ? dynamic_cast<SpinFieldAccessible *>(cached) != nullptr
                                : dynamic_cast<ControlAccessible *>(cached) != nullptr;
    if (!fits)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
}

} // namespace

void setAccessibleCaption(QWidget *widget, QAccessible::Role role, const QString &caption)
{
    if (!widget)
        return;
    Traits &t = traitsFor(widget);
    const bool changed = t.hasCaption && t.caption != caption;
    t.hasCaption = true;
    t.role = role;
    t.caption = caption;
    makeWay(widget);
    if (changed) {
        const bool named = !widget->accessibleName().isEmpty();
        QAccessibleEvent event(widget, named ? QAccessible::DescriptionChanged : QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void setAccessiblePress(QWidget *widget, std::function<void()> press)
{
    if (!widget)
        return;
    traitsFor(widget).press = std::move(press);
    makeWay(widget);
}

void hideFromAssistiveTechnology(QAction *item)
{
    if (!item)
        return;
    traitsFor(item).hidden = true;
    makeWay(item);
}

void setAccessibleSpinField(QLineEdit *field, std::function<SpinValue *()> owner)
{
    if (!field)
        return;
    traitsFor(field).spinOwner = std::move(owner);
    makeWay(field);
}

void forgetAccessibleSpinField(QLineEdit *field)
{
    const auto it = registry().find(field);
    if (it != registry().end())
        it->spinOwner = [] { return static_cast<SpinValue *>(nullptr); };
}

} // namespace platform
