// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QString>

#include <functional>

class QAction;
class QLineEdit;
class QObject;
class QWidget;

namespace platform {

class SpinEdit;

// What assistive technology learns about our own widgets, which Qt otherwise
// takes for plain, unnamed QWidgets. Nothing here changes what is shown or
// what a key does.

// The widget shows a caption: it becomes its accessible name, or its
// description where the program gave it a name of its own. Call again
// whenever the caption changes; screen readers are told.
void setAccessibleCaption(QWidget *widget, QAccessible::Role role, const QString &caption);

// The widget offers the accessible "press" action, which runs press.
void setAccessiblePress(QWidget *widget, std::function<void()> press);

// A menu item that only makes room: kept on screen, hidden from assistive
// technology.
void hideFromAssistiveTechnology(QAction *item);

// The field of a spin edit: a spin box whose value, range and step are read
// from the spin edit that owner returns (none once it is gone).
void setAccessibleSpinField(QLineEdit *field, std::function<SpinEdit *()> owner);

// The field is going away: its spin edit is no longer asked.
void forgetAccessibleSpinField(QLineEdit *field);

// Tells screen readers the spin field's value changed.
void spinValueChanged(QLineEdit *field);

// The widget's accessible value, as text (a marker's place on the track).
void setAccessibleValueText(QWidget *widget, const QString &value);

// Tells screen readers something that happened, without moving the focus:
// a notification of the window, which shows nothing on screen. Each one is
// told, also when it repeats the one before.
void announce(QWidget *window, const QString &text);

} // namespace platform
