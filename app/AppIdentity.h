// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

namespace app {

// The program's application id, as the build sets it: the name of its
// desktop entry, its metainfo and its icon in the icon theme.
QString appId();

// The window icon: the installed theme icon, else the SVG built into the
// program.
QIcon appIcon();

// Tells the desktop which entry and icon belong to the program's windows.
void applyAppIdentity();

} // namespace app
