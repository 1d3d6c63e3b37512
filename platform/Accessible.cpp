// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Accessible.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include <QAccessibleWidget>
#include <QAction>
#include <QEvent>
#include <QFontMetrics>
#include <QHash>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QtMath>

#include "platform/AccessibleBus.h"
#include "platform/AccessibleText.h"
#include "platform/WebPage.h"

namespace platform {

namespace {

// What the program told us about one widget or menu item.
struct Traits
{
    bool hasCaption = false;
    QAccessible::Role role = QAccessible::Client;
    QString caption;
    std::function<void()> press;
    bool spacer = false;
    std::function<SpinValue *()> spinOwner;
    bool hasValue = false;
    QString value;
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
        if (t && t->hasValue && kind == QAccessible::Value)
            return t->value;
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
        if (kind == QAccessible::Value)
            return field()->text();
        // The range and step, unless the program described the field itself.
        if (kind == QAccessible::Description && field()->accessibleDescription().isEmpty() && owner())
            return QStringLiteral("%1 bis %2, Schritt %3")
                .arg(owner()->minValue())
                .arg(owner()->maxValue())
                .arg(owner()->increment());
        return QAccessibleWidget::text(kind);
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
        if (SpinValue *spin = owner())
            if (const std::optional<int> v = spinValueFrom(value, spin->minValue(), spin->maxValue()))
                spin->setValue(*v);
    }
    QVariant maximumValue() const override { return owner() ? QVariant(owner()->maxValue()) : QVariant(); }
    QVariant minimumValue() const override { return owner() ? QVariant(owner()->minValue()) : QVariant(); }
    QVariant minimumStepSize() const override
    {
        return owner() ? QVariant(owner()->increment()) : QVariant();
    }

    // Reading the text. Offsets and ranges from outside are clamped to the
    // text; a reversed range is empty; an end of -1 means the end.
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
    void setSelection(int, int start, int end) override
    {
        const auto [from, to] = range(start, end);
        field()->setSelection(from, to - from);
    }
    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(clamped(position)); }
    QString text(int start, int end) const override
    {
        const auto [from, to] = range(start, end);
        return field()->text().mid(from, to - from);
    }
    int characterCount() const override { return int(field()->text().size()); }
    void scrollToSubstring(int start, int) override { field()->setCursorPosition(clamped(start)); }
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = clamped(offset);
        return {};
    }

    // Qt's own answers search the text in a loop that never ends for some
    // texts and offsets (a lone digit with the caret after it).
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int *start, int *end) const override
    {
        return textPiece(field()->text(), TextPiece::At, type, offset, start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int *start,
                             int *end) const override
    {
        return textPiece(field()->text(), TextPiece::Before, type, offset, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int *start,
                            int *end) const override
    {
        return textPiece(field()->text(), TextPiece::After, type, offset, start, end);
    }

    // Screen readers ask for every character's place in turn: the places are
    // measured once for a text, a caret and a size, and then only looked up.
    QRect characterRect(int offset) const override
    {
        const Layout &l = layout();
        if (offset < 0 || offset >= l.text.size())
            return {};
        int next = offset + 1;
        if (l.text.at(offset).isHighSurrogate() && next < l.text.size() && l.text.at(next).isLowSurrogate())
            ++next;
        const int left = qFloor(l.origin + l.x.at(offset));
        const int right = qCeil(l.origin + l.x.at(next));
        const QRect r(left, l.top, std::max(1, right - left), l.height);
        return QRect(field()->mapToGlobal(r.topLeft()), r.size());
    }

    int offsetAtPoint(const QPoint &point) const override
    {
        const Layout &l = layout();
        const qreal x = field()->mapFromGlobal(point).x() - l.origin;
        if (l.text.isEmpty() || x < 0 || x >= l.x.last())
            return -1;
        // The last character that starts at or before x.
        const auto it = std::upper_bound(l.x.cbegin(), l.x.cend() - 1, x);
        int offset = int(it - l.x.cbegin()) - 1;
        while (offset > 0 && l.text.at(offset).isLowSurrogate())
            --offset;
        return offset;
    }

    // Editing, as pasting does: the field's own insertion, so its length
    // limit holds.
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString &text) override
    {
        const int at = clamped(offset);
        replaceText(at, at, text);
    }
    void replaceText(int start, int end, const QString &text) override
    {
        if (end != -1 && end < start)
            return;
        const auto [from, to] = range(start, end);
        field()->setSelection(from, to - from);
        if (from == to)
            field()->setCursorPosition(from);
        field()->insert(text);
    }

private:
    // Where the field's characters stand: x[i] is the left edge of character
    // i from the text's origin, x[size] the end of the text.
    struct Layout
    {
        QString text; // shares the field's text, so an unchanged text is known by its data
        QFont font;
        QSize size;
        int cursor = -1;
        QList<qreal> x;
        qreal origin = 0; // the text's origin in the field, its scrolling included
        int top = 0;
        int height = 0;
    };

    const Layout &layout() const
    {
        const QString text = field()->text();
        const bool same = text.constData() == m_layout.text.constData() &&
            text.size() == m_layout.text.size() && field()->cursorPosition() == m_layout.cursor &&
            field()->size() == m_layout.size && field()->font() == m_layout.font;
        if (same && !m_layout.x.isEmpty())
            return m_layout;
        Layout l;
        l.text = text;
        l.font = field()->font();
        l.size = field()->size();
        l.cursor = field()->cursorPosition();
        const QFontMetricsF metrics(l.font);
        l.x.reserve(text.size() + 1);
        qreal x = 0;
        for (int i = 0; i < text.size();) {
            const int units = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const qreal advance = units == 1 ? metrics.horizontalAdvance(text.at(i))
                                             : metrics.horizontalAdvance(text.mid(i, units));
            for (int u = 0; u < units; ++u)
                l.x.append(x);
            x += advance;
            i += units;
        }
        l.x.append(x);
        // The caret is where the field shows it, scrolled or not; the text's
        // origin lies the caret's distance into the text before it.
        const QRect caret = field()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        l.origin = caret.left() + caretInset - l.x.at(l.cursor);
        const QRect inner = textArea();
        l.height = qCeil(metrics.height());
        l.top = inner.top() + (inner.height() - l.height) / 2;
        m_layout = std::move(l);
        return m_layout;
    }

    int clamped(int offset) const { return std::clamp(offset, 0, characterCount()); }

    // A range from outside, each end clamped; an end of -1 is the text's end.
    std::pair<int, int> range(int start, int end) const
    {
        const int from = clamped(start);
        const int to = end == -1 ? characterCount() : clamped(end);
        return {from, std::max(from, to)};
    }

    QLineEdit *field() const { return static_cast<QLineEdit *>(widget()); }

    SpinValue *owner() const
    {
        const Traits *t = traitsOf(object());
        return t && t->spinOwner ? t->spinOwner() : nullptr;
    }

    QRect textArea() const
    {
        const QMargins margins = field()->textMargins();
        return field()->contentsRect().marginsRemoved(margins);
    }

    // Qt's caret rectangle starts this far left of the caret.
    static constexpr int caretInset = 5;
    mutable Layout m_layout;
};

QAccessibleInterface *makeInterface(const QString &, QObject *object)
{
    const Traits *t = traitsOf(object);
    if (!t)
        return nullptr;
    if (t->spacer) {
        auto *item = qobject_cast<QAction *>(object);
        return item ? new SpacerItem(item) : nullptr;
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
        guardAccessibleBus();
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
    const bool fits = t->spacer ? dynamic_cast<SpacerItem *>(cached) != nullptr
        : t->spinOwner          ? dynamic_cast<SpinFieldAccessible *>(cached) != nullptr
                                : dynamic_cast<ControlAccessible *>(cached) != nullptr;
    if (!fits)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cached));
}

// Shows nothing and takes neither focus nor clicks; only its showing is told.
// It goes again a second later: a notification left showing is taken by Orca
// for part of the focused control's surroundings and read with it.
class Announcer final : public QWidget
{
public:
    explicit Announcer(QWidget *window) : QWidget(window)
    {
        setObjectName(QStringLiteral("announcer"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
        hide();
        m_going.setSingleShot(true);
        m_going.setInterval(1000);
        QObject::connect(&m_going, &QTimer::timeout, this, &QWidget::hide);
        window->installEventFilter(this);
        m_waiting.setSingleShot(true);
        m_waiting.setInterval(1000);
        QObject::connect(&m_waiting, &QTimer::timeout, this, [this] { tellPending(); });
    }

    void tell(const QString &text)
    {
        m_pending.clear();
        m_waiting.stop();
        hide();
        setAccessibleCaption(this, QAccessible::Notification, text);
        show();
        m_going.start();
    }

    // A screen reader reads the window's name as it becomes active, and what
    // is told before would be cut short by it.
    void tellWhenActive(const QString &text)
    {
        if (window()->isActiveWindow()) {
            tell(text);
            return;
        }
        m_pending = text;
        m_waiting.start();
    }

protected:
    // The window's activation: a hidden child is not told of it.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window() && event->type() == QEvent::WindowActivate && !m_pending.isEmpty())
            QTimer::singleShot(0, this, [this] { tellPending(); });
        return false;
    }

private:
    void tellPending()
    {
        // A copy: telling clears what was pending.
        const QString pending = m_pending;
        if (!pending.isEmpty())
            tell(pending);
    }

    QTimer m_going;
    QString m_pending;
    QTimer m_waiting; // a window that never becomes active is told all the same
};

} // namespace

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

void setAccessibleSpacer(QAction *item)
{
    if (!item)
        return;
    traitsFor(item).spacer = true;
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

void setAccessibleValueText(QWidget *widget, const QString &value)
{
    if (!widget)
        return;
    // Read when asked, not told: screen readers take a value change only from
    // a numeric value, and the widget's name tells the same.
    Traits &t = traitsFor(widget);
    t.hasValue = true;
    t.value = value;
    makeWay(widget);
}

namespace {

Announcer *announcerOf(QWidget *window)
{
    window = window->window();
    // Announcer has no meta-object of its own: it is known by its name.
    auto *announcer = dynamic_cast<Announcer *>(
        window->findChild<QWidget *>(QStringLiteral("announcer"), Qt::FindDirectChildrenOnly));
    return announcer ? announcer : new Announcer(window);
}

} // namespace

void announce(QWidget *window, const QString &text)
{
    // Screen readers tell a notification when it shows; in the browser the
    // page's live region tells it.
    if (window)
        announcerOf(window)->tell(text);
    web::announce(text);
}

void announceWhenActive(QWidget *window, const QString &text)
{
    if (window)
        announcerOf(window)->tellWhenActive(text);
    web::announce(text);
}

} // namespace platform
