// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AppIdentity.h"

#include <QApplication>

namespace app {

QString appId()
{
    return QStringLiteral(VANTRELLO_APP_ID);
}

QIcon appIcon()
{
    // A program started from its build directory, or on a desktop whose icon
    // theme lacks it, still shows its own icon.
#if defined(Q_OS_WIN) || defined(Q_OS_WASM)
    // Windows and a page have no icon theme, and the Qt built for them no SVG
    // plugin: the icon in the sizes that are drawn for it.
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/vantrello-%1.png").arg(size), QSize(size, size));
    return icon;
#else
    return QIcon::fromTheme(appId(), QIcon(QStringLiteral(":/icons/" VANTRELLO_APP_ID ".svg")));
#endif
}

void applyAppIdentity()
{
    // On Wayland this is the app id; on X11 Qt names the entry on each window.
    QGuiApplication::setDesktopFileName(appId());
    QApplication::setWindowIcon(appIcon());
}

} // namespace app
