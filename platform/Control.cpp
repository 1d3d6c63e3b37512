// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Control.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <QPalette>

namespace platform {

namespace {

// |a·m / d| rounded half away from zero; unsigned, so that no product of two
// int32 values can overflow.
std::uint64_t roundedQuotient(std::uint64_t numerator, std::uint64_t denominator)
{
    std::uint64_t q = numerator / denominator;
    const std::uint64_t r = numerator % denominator;
    // Tests whether the remainder is at least half the denominator without doubling it, which
    // could overflow. For 5 / 2 the quotient is 2 and the remainder 1, and 1 >= 2 - 1 rounds up to
    // 3.
    if (r >= denominator - r)
        ++q;
    return q;
}

std::uint64_t magnitude(std::int64_t v)
{
    // Negating after the cast to unsigned is defined even for the smallest int64, whose positive
    // value does not fit in the signed type.
    return v < 0 ? std::uint64_t(0) - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

// An edge may lie beyond int32 (left + width), so edges are scaled in 64 bits.
std::int64_t scaleEdge(std::int64_t a, int m, int d)
{
    // The sign is worked out apart from the size, so rounding half up on the magnitude becomes
    // half away from zero: -5 · 1 / 2 gives -3, just as 5 · 1 / 2 gives 3.
    const bool negative = ((a < 0) != (m < 0)) != (d < 0);
    // |a| < 2^32 and |m| <= 2^31, so the product fits.
    const std::uint64_t q = roundedQuotient(magnitude(a) * magnitude(m), magnitude(d));
    return negative ? -static_cast<std::int64_t>(q) : static_cast<std::int64_t>(q);
}

int clampToInt(std::int64_t v)
{
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int safe(int v)
{
    return std::clamp(v, -Control::safeCoordinate, Control::safeCoordinate);
}

// Sets a flag for the scope and clears it however the scope is left.
class FlagGuard
{
public:
    // The destructor writes false and does not restore an earlier value, so two guards on the same
    // flag must not be nested.
    explicit FlagGuard(bool &flag) : m_flag(flag) { m_flag = true; }
    ~FlagGuard() { m_flag = false; }
    FlagGuard(const FlagGuard &) = delete;
    FlagGuard &operator=(const FlagGuard &) = delete;

private:
    bool &m_flag;
};

} // namespace

int mulDiv(int a, int m, int d)
{
    // The quotient can leave the int32 range, as when the smallest int is multiplied by -1, and
    // then stops at the nearest limit.
    return clampToInt(scaleEdge(a, m, d));
}

Control::Control(Container &parent, QWidget *widget) : m_parent(&parent), m_widget(widget)
{
    m_parent->m_children.push_back(this);
    if (m_widget) {
        // Matches the all-zero m_bounds, so the early return in applyBounds is right from the
        // start; showing the widget likewise matches m_visible.
        m_widget->setGeometry(0, 0, 0, 0);
        m_widget->show();
    }
    // A newer image or shape must not cover a panel that was there before.
    for (Control *sibling : m_parent->m_children) {
        // The new control is left out: while this base constructor runs, staysOnTop() would still
        // resolve to the version in Control.
        if (sibling != this && sibling->staysOnTop() && sibling->m_widget)
            sibling->m_widget->raise();
    }
}

Control::~Control()
{
    // The parent is null when the container was destroyed first, and then there is no list to
    // leave.
    if (m_parent) {
        auto &siblings = m_parent->m_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // The widget paints from this object, so it must not outlive it; Qt may
    // already have deleted it together with its parent widget.
    delete m_widget.data();
}

void Control::setLeft(int left)
{
    Bounds b = m_bounds;
    b.left = left;
    applyBounds(b);
}

void Control::setTop(int top)
{
    Bounds b = m_bounds;
    b.top = top;
    applyBounds(b);
}

void Control::setWidth(int width)
{
    Bounds b = m_bounds;
    b.width = width;
    applyBounds(b);
}

void Control::setHeight(int height)
{
    Bounds b = m_bounds;
    b.height = height;
    applyBounds(b);
}

void Control::setBounds(int left, int top, int width, int height)
{
    applyBounds({left, top, width, height});
}

void Control::applyBounds(Bounds bounds)
{
    if (bounds == m_bounds)
        return;
    const bool moved = bounds.left != m_bounds.left || bounds.top != m_bounds.top;
    const bool resized = bounds.width != m_bounds.width || bounds.height != m_bounds.height;
    // The new bounds are stored before anything else runs, because placeWidget and both layouts
    // below read them. It also ends the recursion: when a layout sets the same bounds again, the
    // comparison at the top returns.
    m_bounds = bounds;
    placeWidget();
    if (resized) {
        // A control that is also a container lays out its own children for the new size before its
        // parent is asked to.
        if (auto *container = dynamic_cast<Container *>(this))
            container->realign();
    }
    if (m_align != Align::None && m_parent)
        m_parent->realign();
    if (moved && m_visible)
        movedOnScreen();
}

void Control::placeWidget()
{
    if (!m_widget)
        return;
    // Far-off coordinates are not safe for the windowing system; a widget
    // beyond the safe range is off every screen anyway.
    m_widget->setGeometry(safe(m_bounds.left), safe(m_bounds.top),
                          std::clamp(m_bounds.width, 0, safeCoordinate),
                          std::clamp(m_bounds.height, 0, safeCoordinate));
}

void Control::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    if (m_widget) {
        m_widget->setVisible(visible);
        // Siblings may have been raised while this one was hidden, so it is brought to the front
        // again.
        if (visible && staysOnTop())
            m_widget->raise();
    }
    // Layout skips hidden children, so the others take over the freed space or give it back.
    if (m_align != Align::None && m_parent)
        m_parent->realign();
}

void Control::setAlign(Align align)
{
    if (align == m_align)
        return;
    m_align = align;
    // Runs for None as well, so the siblings fill the space this control gives up; the control
    // itself keeps its last bounds.
    if (m_parent)
        m_parent->realign();
}

QFont Control::font() const
{
    if (m_hasOwnFont || !m_widget)
        return m_font;
    return m_widget->font();
}

void Control::setFont(const QFont &font)
{
    // The first call goes through even if the font equals the default one in m_font, because it
    // must set m_hasOwnFont, which decides whether scaleChildren scales the font.
    if (m_hasOwnFont && font == m_font)
        return;
    m_font = font;
    m_hasOwnFont = true;
    if (m_widget) {
        m_widget->setFont(font);
        m_widget->update();
    }
}

void Control::setFontColor(QColor color)
{
    if (color == m_fontColor)
        return;
    // Stored first, since applyColors reads the field and not an argument.
    m_fontColor = color;
    applyColors();
}

void Control::setColor(QColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    applyColors();
}

void PaintedControl::applyColors()
{
    if (widget())
        widget()->update();
}

void Control::applyColors()
{
    if (!m_widget)
        return;
    QPalette pal = m_widget->palette();
    // An invalid colour means none was set, and the roles concerned stay as the widget has them.
    // Without autofill, a plain child widget would let its parent's background show through.
    if (m_color.isValid()) {
        pal.setColor(QPalette::Window, m_color);
        pal.setColor(QPalette::Button, m_color);
        m_widget->setAutoFillBackground(true);
    }
    if (m_fontColor.isValid()) {
        pal.setColor(QPalette::WindowText, m_fontColor);
        pal.setColor(QPalette::ButtonText, m_fontColor);
        pal.setColor(QPalette::Text, m_fontColor);
    }
    m_widget->setPalette(pal);
    m_widget->update();
}

void Control::setAccessibleName(const QString &name)
{
    if (m_widget)
        m_widget->setAccessibleName(name);
}

Container::~Container()
{
    // Children that outlive their container must not reach back into it.
    for (Control *child : m_children)
        child->m_parent = nullptr;
}

void Container::realign()
{
    // Each setBounds below leads back here through applyBounds; the flag stops that inner call, so
    // one pass places each child once.
    if (m_aligning)
        return;
    const FlagGuard guard(m_aligning);
    const QRect area = alignArea();
    // The remaining area as edges; right and bottom are exclusive.
    std::int64_t left = area.x();
    std::int64_t top = area.y();
    // Computed from the width because QRect::right() is inclusive, and in 64 bits because the sum
    // may pass int32.
    std::int64_t right = left + area.width();
    std::int64_t bottom = top + area.height();
    const auto span = [](std::int64_t from, std::int64_t to) {
        // When the stacked children overfill the area the edges cross, and the size becomes 0
        // instead of negative.
        return clampToInt(std::max<std::int64_t>(0, to - from));
    };

    using Align = Control::Align;
    const auto each = [this](Align align, auto &&place) {
        // This walks the live list, so nothing called while placing a child may create or destroy
        // a sibling.
        for (Control *child : m_children) {
            if (child->m_align == align && child->m_visible)
                place(*child);
        }
    };
    // The order of the passes decides who gets the corners. In a 200 by 100 area, a top child 20
    // high takes the full width, a left child 50 wide then gets height 80, and a client child gets
    // 150 by 80 at (50, 20).
    each(Align::Top, [&](Control &c) {
        c.setBounds(clampToInt(left), clampToInt(top), span(left, right), c.height());
        top += c.height();
    });
    each(Align::Bottom, [&](Control &c) {
        // The edge moves before the child is placed, since the new edge is the child's own top.
        bottom -= c.height();
        c.setBounds(clampToInt(left), clampToInt(bottom), span(left, right), c.height());
    });
    each(Align::Left, [&](Control &c) {
        c.setBounds(clampToInt(left), clampToInt(top), c.width(), span(top, bottom));
        left += c.width();
    });
    each(Align::Right, [&](Control &c) {
        right -= c.width();
        c.setBounds(clampToInt(right), clampToInt(top), c.width(), span(top, bottom));
    });
    each(Align::Client, [&](Control &c) {
        c.setBounds(clampToInt(left), clampToInt(top), span(left, right), span(top, bottom));
    });
}

void Container::scaleChildren(int m, int d)
{
    if (d == 0 || m == d)
        return;
    {
        // One layout at the end, not one per scaled child.
        const FlagGuard guard(m_aligning);
        for (Control *child : m_children) {
            const std::int64_t left = child->left();
            const std::int64_t top = child->top();
            const std::int64_t l = scaleEdge(left, m, d);
            const std::int64_t t = scaleEdge(top, m, d);
            // Scaling edges instead of sizes keeps neighbours touching. At 3/2, a child at 1 with
            // width 1 runs from 2 to 3, and its neighbour at 2 starts at 3; scaling the width
            // alone would give 2 and an overlap.
            const std::int64_t r = scaleEdge(left + child->width(), m, d);
            const std::int64_t b = scaleEdge(top + child->height(), m, d);
            child->setBounds(clampToInt(l), clampToInt(t), clampToInt(r - l), clampToInt(b - t));
            // A font sized in points reports a pixel size of -1 and is left alone. The minimum of
            // 1 keeps a strong reduction from reaching 0, which setPixelSize does not accept.
            if (child->m_hasOwnFont && child->m_font.pixelSize() > 0) {
                QFont f = child->m_font;
                f.setPixelSize(std::max(1, mulDiv(f.pixelSize(), m, d)));
                child->setFont(f);
            }
            if (auto *container = dynamic_cast<Container *>(child))
                container->scaleChildren(m, d);
        }
    }
    // Must stay outside the block above: while the guard lives, realign would return at once.
    realign();
}

} // namespace platform
