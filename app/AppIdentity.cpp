// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AppIdentity.h"

#include <QApplication>

namespace app {

QString appId()
{
    return QStringLiteral("org.example.Vantrello");
}

QIcon appIcon()
{
    // A program started from its build directory, or on a desktop whose icon
    // theme lacks it, still shows its own icon.
    return QIcon::fromTheme(appId(), QIcon(QStringLiteral(":/icons/org.example.Vantrello.svg")));
}

void applyAppIdentity()
{
    // On Wayland this is the app id; on X11 Qt names the entry on each window.
    QGuiApplication::setDesktopFileName(appId());
    QApplication::setWindowIcon(appIcon());
}

} // namespace app
