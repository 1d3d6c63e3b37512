// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>
#include <QRgb>

// The program's colours. The three system colours come from the application's
// palette, which the program sets at start to the classic light one, whatever
// theme the desktop has: the diagram is always white, and its texts in the
// window-text colour must stay readable on it, so every colour the program
// names means the same on every desktop.
namespace platform::colors {

inline constexpr QRgb red = qRgb(255, 0, 0);
inline constexpr QRgb blue = qRgb(0, 0, 255);
inline constexpr QRgb white = qRgb(255, 255, 255);
inline constexpr QRgb black = qRgb(0, 0, 0);
inline constexpr QRgb gray = qRgb(128, 128, 128);
inline constexpr QRgb navy = qRgb(0, 0, 128);
inline constexpr QRgb teal = qRgb(0, 128, 128);
inline constexpr QRgb lime = qRgb(0, 255, 0);
inline constexpr QRgb green = qRgb(0, 128, 0);
inline constexpr QRgb olive = qRgb(128, 128, 0);

QColor buttonFace(); // clBtnFace
QColor menu();       // clMenu
QColor windowText(); // clWindowText

// The classic light palette: button face and menu (239, 239, 239), window
// text black, as Qt's Fusion style has them.
QPalette classicPalette();
// Makes it the application's palette, over the desktop theme's; called once
// at start, before any window exists.
void useClassicPalette();

} // namespace platform::colors
