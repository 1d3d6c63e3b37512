// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTest>

namespace testkit {

// How long a test waits for a window, a box or a state before it gives up:
// long, because a loaded two-core machine may be slow; a passing test never
// waits that long.
inline constexpr int patienceMs = 120000;

// Runs the event loop until done() holds; false if it did not within
// timeoutMs.
template <typename Done>
bool waitUntil(Done done, int timeoutMs = patienceMs)
{
    return QTest::qWaitFor(done, timeoutMs);
}

} // namespace testkit
