// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QString>

#include <functional>
#include <optional>

class QAction;
class QVariant;
class QLineEdit;
class QObject;
class QWidget;

namespace platform {

// What an accessible spin field reads and sets: its whole-number value, the
// range and the step.
class SpinValue
{
public:
    virtual int value() const = 0;
    virtual void setValue(int value) = 0;
    virtual int minValue() const = 0;
    virtual int maxValue() const = 0;
    virtual int increment() const = 0;

protected:
    ~SpinValue() = default;
};

// What assistive technology learns about our own widgets, which Qt otherwise
// takes for plain, unnamed QWidgets. Nothing here changes what is shown or
// what a key does.

// The widget shows a caption: it becomes its accessible name, or its
// description where the program gave it a name of its own. Call again
// whenever the caption changes; screen readers are told.
void setAccessibleCaption(QWidget *widget, QAccessible::Role role, const QString &caption);

// The widget offers the accessible "press" action, which runs press.
void setAccessiblePress(QWidget *widget, std::function<void()> press);

// A menu item that only makes room: kept on screen as it is, and read as an
// empty item ("leer") without a command where the arrow keys stop on it.
void setAccessibleSpacer(QAction *item);

// The field of a spin edit: a spin box whose value, range and step are read
// from what owner returns (none once it is gone). The spin edit announces its
// value changes itself.
void setAccessibleSpinField(QLineEdit *field, std::function<SpinValue *()> owner);

// The field is going away: its spin edit is no longer asked.
void forgetAccessibleSpinField(QLineEdit *field);

// The whole number a value set by assistive technology puts into a field of
// the range minimum..maximum (the whole int range when they are equal): the
// value limited to the range before it is rounded, so no huge or negative
// number wraps around; nothing for NaN, an infinity or a value that is no
// number.
std::optional<int> spinValueFrom(const QVariant &value, int minimum, int maximum);

// The widget's accessible value, as text (a marker's place on the track);
// only read when asked, its change is told by the widget's name.
void setAccessibleValueText(QWidget *widget, const QString &value);

// Tells screen readers something that happened, without moving the focus:
// a notification of the window, which shows nothing on screen. Each one is
// told, also when it repeats the one before.
void announce(QWidget *window, const QString &text);

// The same once the window is active: at once when it is, otherwise when it
// becomes active, or a second later at the latest. A later announcement of
// the window takes its place.
void announceWhenActive(QWidget *window, const QString &text);

} // namespace platform
