// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QWidget>

namespace platform {

class Container;

// Base of every control: left, top, width and height in px of the parent's
// client area, and a visible flag. Setting a value it already has does
// nothing; any other change takes effect at once. left and top may hold any
// int32 and read back exactly what was set, while the widget itself is placed
// within ±safeCoordinate, which the windowing system handles.
// A control may be aligned in its parent: top, bottom, left, right or client.
class Control
{
public:
    enum class Align { None, Top, Bottom, Left, Right, Client };

    static constexpr int safeCoordinate = 30000;

    virtual ~Control();
    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;

    int left() const { return m_bounds.left; }
    int top() const { return m_bounds.top; }
    int width() const { return m_bounds.width; }
    int height() const { return m_bounds.height; }
    bool visible() const { return m_visible; }

    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);
    void setBounds(int left, int top, int width, int height);
    void setVisible(bool visible);

    Align align() const { return m_align; }
    void setAlign(Align align);

    // The control's own font and font colour, and its background colour.
    // Until a font of its own is set, the control uses its parent's font.
    QFont font() const;
    void setFont(const QFont &font);
    QColor fontColor() const { return m_fontColor; }
    void setFontColor(QColor color);
    QColor color() const { return m_color; }
    void setColor(QColor color);

    // The control's widget, or nullptr once Qt has deleted it.
    QWidget *widget() const { return m_widget; }

    // The accessible name a screen reader announces.
    void setAccessibleName(const QString &name);

protected:
    // widget is the control's own widget, created by the subclass as a child
    // of parent.hostWidget(); Qt's parent owns it.
    Control(Container &parent, QWidget *widget);

    // Hands the colours to the widget's palette and fills its background;
    // controls that paint themselves override it.
    virtual void applyColors();
    // A control that must lie above its image and shape siblings.
    virtual bool staysOnTop() const { return false; }
    // Called after the control has moved; a panel repaints there at once.
    virtual void movedOnScreen() {}

private:
    friend class Container;
    struct Bounds
    {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Bounds &) const = default;
    };
    void applyBounds(Bounds bounds); // set, place the widget, realign if needed
    void placeWidget();

    Container *m_parent; // nullptr once the parent has gone
    QPointer<QWidget> m_widget;
    Bounds m_bounds;
    bool m_visible = true;
    Align m_align = Align::None;
    QFont m_font;
    bool m_hasOwnFont = false;
    QColor m_fontColor;
    QColor m_color;
};

// A control that paints itself from its colours: a change of colour only
// repaints it.
class PaintedControl : public Control
{
protected:
    using Control::Control;
    void applyColors() override;
};

// What holds child controls and lays out the aligned ones: a form's client
// area or a panel. Children are kept in creation order.
class Container
{
public:
    Container() = default;
    virtual ~Container();
    Container(const Container &) = delete;
    Container &operator=(const Container &) = delete;

    virtual QWidget *hostWidget() const = 0;

    // Lays the aligned children out in alignArea(): top ones stacked downwards
    // in creation order, then bottom ones upwards, left ones rightwards, right
    // ones leftwards, and client ones filling what is left. Each keeps its
    // size across the stacking direction.
    void realign();

    // The resolution rule: every child's designed left, top, right and bottom
    // edge, and the pixel height of its own font, multiplied by m/d and
    // rounded half away from zero; recurses into child containers. Only
    // fonts a control has of its own are scaled; the others follow the window.
    void scaleChildren(int m, int d);

    const std::vector<Control *> &children() const { return m_children; }

protected:
    // The area aligned children share, in hostWidget() coordinates.
    virtual QRect alignArea() const = 0;

private:
    friend class Control;
    std::vector<Control *> m_children;
    bool m_aligning = false;
};

// a·m/d rounded half away from zero, in 64 bits and limited to int32; d is
// never 0 (its callers return before).
int mulDiv(int a, int m, int d);

} // namespace platform
