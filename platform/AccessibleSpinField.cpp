// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AccessibleSpinField.h"

#include <algorithm>
#include <utility>

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QtMath>

#include "platform/Accessible.h"
#include "platform/AccessibleText.h"

namespace platform {

namespace {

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

    // The field's spin edit, read from the field at every question; none
    // once the field is going away.
    SpinValue *owner() const
    {
        const auto *spinField = isValid() ? dynamic_cast<const SpinField *>(object()) : nullptr;
        return spinField ? spinField->spinValue() : nullptr;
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

} // namespace

QAccessibleInterface *spinFieldAccessible(QLineEdit *field)
{
    return new SpinFieldAccessible(field);
}

} // namespace platform
