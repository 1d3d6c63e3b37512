// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace app {

// The process's start around the application object.
//
// prepareStart(), before the Application is constructed: the program runs on
// X11 wherever there is an X display (XWayland included), unless the user
// named a platform in QT_QPA_PLATFORM, because only there can it place its
// windows; Qt's automatic scaling by the screen's resolution is switched off,
// because the main window scales itself and the dialog is never scaled (a
// QT_SCALE_FACTOR the user sets still enlarges the whole program); and a start
// that Qt cannot complete (no display, a missing platform plugin) ends with a
// clear message in German and English on standard error and exit code 1, not
// with Qt's abort. The menus stay in the windows (no global menu is looked
// for), a session bus that does not answer is left alone (SessionBus.h), and
// Qt's accessibility bridge is on whenever there is an accessibility bus, so
// that a screen reader started after the program reaches it.
//
// finishStart(), right after it: Qt's failures are Qt's own again, and a
// warning goes to standard error when a font the program names has neither
// itself nor its stand-in installed.
void prepareStart();
void finishStart();

// The system the program was built for: the start-up's choices and messages
// differ on Windows, where the program is a folder beside vantrello.exe.
enum class StartSystem { X11, Windows };
#if defined(Q_OS_WIN)
inline constexpr StartSystem thisSystem = StartSystem::Windows;
#else
inline constexpr StartSystem thisSystem = StartSystem::X11;
#endif

// The platform plugin to ask Qt for: "xcb" when the user named none and there
// is an X display; otherwise nothing, and Qt's own choice stands. On Windows
// always Qt's own choice, even where wine passes an X display on.
QByteArray chosenPlatform(const QByteArray &userPlatform, const QByteArray &x11Display,
                          StartSystem system = thisSystem);

// The message for a start that failed, read from what Qt reported while
// starting: no display set, a display that does not answer, a platform plugin
// that is not installed or does not load, or Qt's own words for anything else;
// on Windows worded for a program folder, and shown in a message box too.
QString noDisplayMessage();
QString startFailureMessage(const QStringList &qtMessages, const QByteArray &x11Display,
                            StartSystem system = thisSystem);

// The warning for the families the program names that have no installed
// stand-in, each given as "family (stand-in)"; empty when there are none.
QString missingFontsWarning(const QStringList &families);

} // namespace app
