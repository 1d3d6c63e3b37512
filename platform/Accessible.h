// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QString>

#include <optional>

class QVariant;
class QWidget;

namespace platform {

// What assistive technology learns about our own widgets, which Qt otherwise
// takes for plain, unnamed QWidgets. Each widget class of ours that has more
// to tell derives from one of the classes below; the factory Qt asks for
// accessible interfaces knows them by that and gives each an interface that
// reads the widget itself. A menu bar item whose caption is only blanks makes
// room for the others: it is read as an empty item ("leer") without a
// command where the arrow keys stop on it. Nothing here changes what is
// shown or what a key does.

// Makes Qt ask the factory; the classes below do it themselves. Later calls
// do nothing.
void useAccessibleInterfaces();

// A widget that shows a caption: the caption is its accessible name, or its
// description where the program gave the widget a name of its own; runs of
// blanks that only place it on screen say nothing. Without a caption it is a
// plain widget.
class CaptionedWidget
{
public:
    virtual QString accessibleCaption() const = 0;
    virtual QAccessible::Role captionRole() const = 0;

    // After a caption that followed another: screen readers are told.
    static void tellCaptionChanged(QWidget *widget);

protected:
    CaptionedWidget();
    ~CaptionedWidget() = default;
};

// A widget that offers the accessible "press" action while it can be pressed.
class PressableWidget
{
public:
    virtual bool pressable() const = 0;
    virtual void press() = 0;

protected:
    PressableWidget();
    ~PressableWidget() = default;
};

// A widget with an accessible value given as text (a marker's place on the
// track), read when asked: screen readers take a value change only from a
// numeric value, so its change is told by the widget's name.
class ValueTextWidget
{
public:
    virtual QString accessibleValue() const = 0;

protected:
    ValueTextWidget();
    ~ValueTextWidget() = default;
};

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

// A line edit that is the field of a spin edit, told as a spin box whose
// value, range and step are those of spinValue() (none once its spin edit is
// gone). The spin edit announces its value changes itself.
class SpinField
{
public:
    virtual SpinValue *spinValue() const = 0;

protected:
    SpinField();
    ~SpinField() = default;
};

// The whole number a value set by assistive technology puts into a field of
// the range minimum..maximum (the whole int range when they are equal): the
// value limited to the range before it is rounded, so no huge or negative
// number wraps around; nothing for NaN, an infinity or a value that is no
// number.
std::optional<int> spinValueFrom(const QVariant &value, int minimum, int maximum);

// Tells screen readers something that happened, without moving the focus:
// a notification of the window, which shows nothing on screen. Each one is
// told, also when it repeats the one before.
void announce(QWidget *window, const QString &text);

// The same once the window is active: at once when it is, otherwise when it
// becomes active, or a second later at the latest. A later announcement of
// the window takes its place.
void announceWhenActive(QWidget *window, const QString &text);

} // namespace platform
