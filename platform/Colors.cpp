// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform::colors {

QColor buttonFace() { return QGuiApplication::palette().color(QPalette::Button); }
QColor menu() { return QGuiApplication::palette().color(QPalette::Window); }
QColor windowText() { return QGuiApplication::palette().color(QPalette::WindowText); }

} // namespace platform::colors
