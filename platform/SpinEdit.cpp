// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SpinEdit.h"

#include <algorithm>
#include <limits>

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "platform/Accessible.h"
#include "platform/Application.h"
#include "platform/Edge.h"

namespace platform {

namespace {

constexpr int arrowWidth = 15;
constexpr int firstRepeatMs = 400;
constexpr int repeatMs = 100;

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    int d = -1;
    if (u >= u'0' && u <= u'9')
        d = u - u'0';
    else if (base == 16 && u >= u'a' && u <= u'f')
        d = u - u'a' + 10;
    else if (base == 16 && u >= u'A' && u <= u'F')
        d = u - u'A' + 10;
    return d;
}

// What typing may put into the field: digits, signs, the decimal separator,
// and control characters except Enter.
bool typedCharAllowed(QChar c)
{
    const char16_t u = c.unicode();
    if (u == u'\r' || u == u'\n')
        return false;
    if (c.category() == QChar::Other_Control)
        return true;
    return (u >= u'0' && u <= u'9') || u == u'+' || u == u'-';
}

bool typedTextAllowed(const QString &text)
{
    if (text == QLocale::system().decimalPoint())
        return true;
    return std::all_of(text.begin(), text.end(), typedCharAllowed);
}

// The characters of a composed text that typing may put into the field, each
// taken or refused on its own as if typed one by one.
QString allowedPart(const QString &composed, bool *refused)
{
    const QString separator = QLocale::system().decimalPoint();
    QString taken;
    for (qsizetype i = 0; i < composed.size();) {
        if (!separator.isEmpty() && QStringView(composed).sliced(i).startsWith(separator)) {
            taken += separator;
            i += separator.size();
            continue;
        }
        if (typedCharAllowed(composed[i]))
            taken += composed[i];
        else
            *refused = true;
        ++i;
    }
    return taken;
}

// Focus the field only lends: to its context menu, and to the menu bar while
// the menu is used from the keyboard (the mouse never takes it there).
bool borrowed(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason;
}

} // namespace

// The text field: filters typed keys, steps on Up/Down, and keeps the
// focus rules.
class SpinLineEdit final : public QLineEdit, public SpinField
{
public:
    SpinLineEdit(SpinEdit *owner, QWidget *parent) : QLineEdit(parent), m_owner(owner)
    {
        // Screen readers hear of every change of the value, as from Qt's own spin box.
        connect(this, &QLineEdit::textChanged, this, [this] {
            if (!QAccessible::isActive() || !m_owner)
                return;
            QAccessibleValueChangeEvent event(this, m_owner->value());
            QAccessible::updateAccessibility(&event);
        });
        m_focusWatch = connect(qApp, &QApplication::focusChanged, this,
                               [this](QWidget *, QWidget *now) { focusMovedOn(now); });
    }
    // The focus moves on while the QWidget part is being destroyed; it may
    // not reach this part then.
    ~SpinLineEdit() override { disconnect(m_focusWatch); }
    void detach() { m_owner = nullptr; }

    SpinValue *spinValue() const override { return m_owner; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void focusMovedOn(QWidget *now);

    SpinEdit *m_owner;
    bool m_lentToMenuBar = false;
    QMetaObject::Connection m_focusWatch;
};

// One of the two arrows: steps once on release over it and repeats while
// held; takes no focus itself but hands it to the field.
class SpinArrow final : public QWidget
{
public:
    SpinArrow(SpinEdit *owner, int direction, QWidget *parent);
    void detach() { m_owner = nullptr; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void repeat();
    void stepOwner();

    SpinEdit *m_owner;
    int m_direction;
    bool m_held = false;
    bool m_over = false;
    QTimer m_repeat;
};

class SpinEditWidget final : public QWidget
{
public:
    SpinEditWidget(SpinEdit *owner, QWidget *parent);
    void detach();

    SpinLineEdit *edit() const { return m_edit; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    SpinLineEdit *m_edit;
    SpinArrow *m_up;
    SpinArrow *m_down;
};

void SpinLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (!m_owner) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    const auto mods = event->modifiers();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        m_owner->step(key == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    // Enter is consumed here so it never reaches a default button.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        beep();
        event->accept();
        return;
    }
    // Alt combinations produce no character in the field; the window may
    // want them as access keys.
    if ((mods & Qt::AltModifier) && !(mods & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    // Ctrl combinations are editing commands (copy, paste, select all...).
    const bool command = (mods & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
    if (command || event->text().isEmpty() || typedTextAllowed(event->text())) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    beep();
    event->accept();
}

// Dead keys and input methods deliver their text here rather than as a key
// press; it goes through the same rule as typed keys.
void SpinLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (!m_owner || event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    bool refused = false;
    const QString taken = allowedPart(event->commitString(), &refused);
    if (!refused) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    beep();
    // Of the composed result only what the rule takes goes in.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(taken, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(&filtered);
    event->accept();
}

void SpinLineEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // A click places the cursor itself; focus coming back from a loan finds
    // the text as it was left.
    const auto reason = event->reason();
    if (reason != Qt::MouseFocusReason && !borrowed(reason))
        selectAll();
}

void SpinLineEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // The focus leaves the field only when it moves to another control of the
    // same window; hiding or leaving the window keeps the text as typed.
    const auto reason = event->reason();
    m_lentToMenuBar = reason == Qt::MenuBarFocusReason;
    if (m_owner && !borrowed(reason) && reason != Qt::ActiveWindowFocusReason)
        m_owner->focusLost();
}

// The menu bar hands the focus back when its keyboard use ends; when it goes
// on to another control instead, the field has been left after all.
void SpinLineEdit::focusMovedOn(QWidget *now)
{
    if (!m_lentToMenuBar || !now || now->window() != window() || qobject_cast<QMenuBar *>(now))
        return;
    m_lentToMenuBar = false;
    if (now != this && m_owner)
        m_owner->focusLost();
}

SpinArrow::SpinArrow(SpinEdit *owner, int direction, QWidget *parent)
    : QWidget(parent), m_owner(owner), m_direction(direction)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    m_repeat.setSingleShot(false);
    connect(&m_repeat, &QTimer::timeout, this, [this] { repeat(); });
}

void SpinArrow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    const QRect r = rect();
    const bool sunken = m_held && m_over;
    p.fillRect(r, pal.color(QPalette::Button));
    drawEdge(p, r, sunken ? pal.color(QPalette::Dark) : pal.color(QPalette::Light),
             sunken ? pal.color(QPalette::Light) : pal.color(QPalette::Shadow));

    // A small filled triangle, pointing the way the arrow steps.
    const int shift = sunken ? 1 : 0;
    const int cx = r.width() / 2 + shift;
    const int cy = r.height() / 2 + shift;
    const int half = std::max(1, std::min(r.width() / 2 - 3, 3));
    p.setPen(pal.color(QPalette::ButtonText));
    for (int i = 0; i < half; ++i) {
        const int y = m_direction > 0 ? cy - half / 2 + i : cy + half / 2 - i;
        p.drawLine(cx - i, y, cx + i, y);
    }
}

void SpinArrow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_owner) {
        event->ignore();
        return;
    }
    m_held = true;
    m_over = true;
    QLineEdit *edit = m_owner->lineEdit();
    if (!edit->hasFocus())
        edit->setFocus(Qt::OtherFocusReason);
    m_repeat.start(firstRepeatMs);
    update();
}

void SpinArrow::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_held)
        return;
    const bool over = rect().contains(event->position().toPoint());
    if (over != m_over) {
        m_over = over;
        update();
    }
}

void SpinArrow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_held)
        return;
    m_repeat.stop();
    m_held = false;
    m_over = rect().contains(event->position().toPoint());
    update();
    if (m_over)
        stepOwner();
}

void SpinArrow::repeat()
{
    if (m_repeat.interval() != repeatMs)
        m_repeat.setInterval(repeatMs);
    if (m_held && m_over)
        stepOwner();
}

void SpinArrow::stepOwner()
{
    if (m_owner)
        m_owner->step(m_direction);
}

SpinEditWidget::SpinEditWidget(SpinEdit *owner, QWidget *parent)
    : QWidget(parent), m_edit(new SpinLineEdit(owner, this)), m_up(new SpinArrow(owner, +1, this)),
      m_down(new SpinArrow(owner, -1, this))
{
    // The field alone takes the focus: a press on an arrow must not hand it
    // the focus as a click into it would.
    setFocusPolicy(Qt::NoFocus);
    m_edit->setTextMargins(0, 0, arrowWidth, 0);
    m_up->raise();
    m_down->raise();
}

void SpinEditWidget::detach()
{
    m_edit->detach();
    m_up->detach();
    m_down->detach();
}

void SpinEditWidget::resizeEvent(QResizeEvent *)
{
    // The arrows sit inside the field's frame at its right edge, up above down.
    m_edit->setGeometry(rect());
    const int frame = 2;
    const int inner = std::max(0, height() - 2 * frame);
    const int upHeight = inner / 2;
    const int x = std::max(0, width() - frame - arrowWidth);
    m_up->setGeometry(x, frame, arrowWidth, upHeight);
    m_down->setGeometry(x, frame + upHeight, arrowWidth, inner - upHeight);
}

SpinEdit::SpinEdit(Container &parent) : Control(parent, new SpinEditWidget(this, parent.hostWidget()))
{
    m_box = static_cast<SpinEditWidget *>(widget());
    setValue(0);
}

SpinEdit::~SpinEdit()
{
    if (m_box)
        m_box->detach();
}

void SpinEdit::setMinValue(int value)
{
    m_min = value;
}
void SpinEdit::setMaxValue(int value)
{
    m_max = value;
}
void SpinEdit::setIncrement(int value)
{
    m_increment = value;
}

int SpinEdit::value() const
{
    return parseInteger(text()).value_or(m_min);
}

void SpinEdit::setValue(int value)
{
    if (m_min != m_max) {
        if (value < m_min)
            value = m_min;
        else if (value > m_max)
            value = m_max;
    }
    const QString shown = QString::number(value);
    if (text() != shown)
        setText(shown);
}

QString SpinEdit::text() const
{
    return m_box ? m_box->edit()->text() : QString();
}

void SpinEdit::setText(const QString &text)
{
    if (m_box)
        m_box->edit()->setText(text);
}

QLineEdit *SpinEdit::lineEdit() const
{
    return m_box ? m_box->edit() : nullptr;
}

std::optional<std::int32_t> SpinEdit::parseInteger(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < n && text[i] == u'$') {
        base = 16;
        ++i;
    }
    if (i == n)
        return std::nullopt;
    // The magnitude may reach 2^31 for the negative limit; anything above
    // cannot fit, so accumulation stops there and never overflows.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < n; ++i) {
        const int d = digitValue(text[i], base);
        if (d < 0)
            return std::nullopt;
        magnitude = magnitude * base + d;
        if (magnitude > limit)
            return std::nullopt;
    }
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(signedValue);
}

void SpinEdit::step(int direction)
{
    const std::int64_t next = std::int64_t{value()} + std::int64_t{direction} * m_increment;
    const std::int64_t clamped =
        std::clamp<std::int64_t>(next, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    setValue(static_cast<int>(clamped));
}

bool SpinEdit::showValueRead()
{
    if (parseInteger(text()))
        return false;
    // "2,5" read as 0 must not go on showing "2,5"; the text change tells
    // screen readers the new value.
    setText(QString::number(m_min));
    beep();
    return true;
}

void SpinEdit::focusLost()
{
    if (showValueRead())
        return;
    // A number outside the range is limited; "+12" stays "+12".
    const int read = *parseInteger(text());
    if (m_min != m_max && (read < m_min || read > m_max))
        setValue(read);
}

} // namespace platform
