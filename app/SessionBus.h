// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace app {

// Qt's accessibility bridge, and with it the first window, waits for the
// session bus without a time limit. A bus that does not answer at start (a
// stopped or hung one) is therefore left alone for this run: the program does
// without it, as without a screen reader.

// Whether the bus at address (as in DBUS_SESSION_BUS_ADDRESS) answers the
// first line of its authentication within timeoutMs. Only local sockets
// ("unix:path=" and "unix:abstract=") are asked; any other address, and an
// empty one, count as answering, since Qt reaches or refuses them at once.
bool sessionBusAnswers(const QByteArray &address, int timeoutMs);

// Before the application object: when the session bus does not answer, Qt is
// given no session bus, and a line on standard error says so.
void leaveSilentSessionBus();

} // namespace app
