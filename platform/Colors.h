// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRgb>

// The program's colours. The three system colours come from the application's
// palette, so they follow the desktop's theme.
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

} // namespace platform::colors
