// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/BitBtn.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QPainter>

#include "platform/Application.h"
#include "platform/Colors.h"
#include "platform/Edge.h"

namespace platform {

namespace {

// Builds a push button from two layers: a Qt widget that holds the state and paints it, and a thin
// control class that reaches that widget through a cast. Setters store a value in the widget and
// queue a repaint, and painting reads the stored values afresh. A click signalled by Qt and a
// direct press() meet in the same function, so the handler runs alike for both.
constexpr int glyphSpacing = 15;
constexpr int focusInset = 4;

// The caption without its "&" marks ("&&" stands for one "&").
QString plainCaption(const QString &caption)
{
    QString plain;
    plain.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The increment steps onto the character after "&", which is then copied whatever it is:
        // "&Open" gives "Open" and "A && B" gives "A & B". A lone "&" at the end is dropped.
        if (caption[i] == u'&' && ++i == caption.size())
            break;
        plain += caption[i];
    }
    return plain;
}

// Every other pixel along the rectangle's edge, as the system's focus mark.
void drawDottedRect(QPainter &p, QRect r)
{
    if (r.width() < 2 || r.height() < 2)
        return;
    // The count runs on through the four sides, and each side leaves its last corner to the next
    // one, so no pixel is visited twice. A 3 by 3 rectangle visits 8 pixels and paints 4; the
    // total is even, so the pattern closes.
    int n = 0;
    const auto dot = [&](int x, int y) {
        if (n++ % 2 == 0)
            p.drawPoint(x, y);
    };
    for (int x = r.left(); x < r.right(); ++x)
        dot(x, r.top());
    for (int y = r.top(); y < r.bottom(); ++y)
        dot(r.right(), y);
    for (int x = r.right(); x > r.left(); --x)
        dot(x, r.bottom());
    for (int y = r.bottom(); y > r.top(); --y)
        dot(r.left(), y);
}

} // namespace

// Painted by hand so the look is the same on every desktop style. The caption
// with its "&" is kept here and only a plain text goes to QAbstractButton,
// which would otherwise grab the access letter as a shortcut.
class BitBtnWidget final : public QAbstractButton
{
public:
    explicit BitBtnWidget(QWidget *parent) : QAbstractButton(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
        // The handler is looked up at click time, so setOnClick needs no new connection.
        connect(this, &QAbstractButton::clicked, this, [this] { runClick(); });
    }

    QString caption;
    QImage glyph;
    bool isDefault = false;
    std::function<void()> onClick;

    void runClick()
    {
        if (onClick)
            runHandler(onClick);
    }

protected:
    void paintEvent(QPaintEvent *event) override;
};

void BitBtnWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    const QColor face = pal.color(QPalette::Button);
    QRect r = rect();
    p.fillRect(r, face);

    const bool down = isDown();
    // The outline takes the outermost pixel, so the edges below are drawn one pixel further in.
    if (isDefault || hasFocus()) {
        p.setPen(QColor(colors::black));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    if (down) {
        p.setPen(pal.color(QPalette::Dark));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        drawEdge(p, r, pal.color(QPalette::Light), pal.color(QPalette::Shadow));
        drawEdge(p, r.adjusted(1, 1, -1, -1), pal.color(QPalette::Midlight), pal.color(QPalette::Dark));
    }

    // Picture and caption centred together, moved 1 px right and down while pressed.
    const QFontMetrics fm(font());
    const QString plain = plainCaption(caption);
    const int textWidth = plain.isEmpty() ? 0 : fm.horizontalAdvance(plain);
    const int glyphWidth = glyph.isNull() ? 0 : glyph.width();
    // The gap counts only when both parts exist, so either one alone is truly centred. In a button
    // 100 px wide, a 16 px picture and a 40 px caption make 71 with the gap, so x is 14, or 15
    // while pressed.
    const int gap = (glyphWidth > 0 && textWidth > 0) ? glyphSpacing : 0;
    const int shift = down ? 1 : 0;
    const int x = (width() - (glyphWidth + gap + textWidth)) / 2 + shift;
    if (glyphWidth > 0)
        p.drawImage(x, (height() - glyph.height()) / 2 + shift, glyph);
    if (textWidth > 0) {
        p.setPen(pal.color(QPalette::ButtonText));
        p.setFont(font());
        const QRect textBox(x + glyphWidth + gap, shift, textWidth + 1, height());
        // The raw caption is passed because TextShowMnemonic consumes the "&" marks itself; the
        // width was measured without them, so it matches what is drawn.
        p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, caption);
    }

    if (hasFocus()) {
        p.setPen(pal.color(QPalette::ButtonText));
        drawDottedRect(p, rect().adjusted(focusInset, focusInset, -focusInset, -focusInset));
    }
}

namespace {

BitBtnWidget *buttonOf(const Control &control)
{
    // The cast is unchecked and relies on the constructor having created this widget type.
    return static_cast<BitBtnWidget *>(control.widget());
}

} // namespace

BitBtn::BitBtn(Container &parent) : Control(parent, new BitBtnWidget(parent.hostWidget())) {}

void BitBtn::setCaption(const QString &caption)
{
    BitBtnWidget *b = buttonOf(*this);
    b->caption = caption;
    b->setText(plainCaption(caption));
    // "&Save" and "S&ave" have the same plain text, so the repaint is requested here and not left
    // to setText.
    b->update();
}

QString BitBtn::caption() const
{
    return buttonOf(*this)->caption;
}

QChar BitBtn::accessLetter() const
{
    const QString &c = buttonOf(*this)->caption;
    for (qsizetype i = 0; i + 1 < c.size(); ++i) {
        if (c[i] != u'&')
            continue;
        if (c[i + 1] != u'&')
            return c[i + 1].toLower();
        // Skips the second half of "&&"; otherwise "A&&B&C" would give "b" instead of "c".
        ++i;
    }
    return {};
}

void BitBtn::setGlyph(const QImage &glyph)
{
    BitBtnWidget *b = buttonOf(*this);
    b->glyph = glyph;
    b->update();
}

void BitBtn::setDefault(bool isDefault)
{
    BitBtnWidget *b = buttonOf(*this);
    if (b->isDefault == isDefault)
        return;
    b->isDefault = isDefault;
    b->update();
}

void BitBtn::setOnClick(std::function<void()> handler)
{
    buttonOf(*this)->onClick = std::move(handler);
}

void BitBtn::press()
{
    buttonOf(*this)->runClick();
}

QAbstractButton *BitBtn::button() const
{
    return buttonOf(*this);
}

} // namespace platform
