// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What the program tells the page it runs in, in the browser: the page's
// script offers window.vantrelloSeite. Elsewhere these do nothing.
namespace platform::web {

#if defined(Q_OS_WASM)
// A maximized window is shown full screen there, as the whole page.
inline constexpr bool fullPage = true;
// Puts text into the page's polite live region, which a screen reader in the
// browser reads.
void announce(const QString &text);
// Ends the program: its windows go, and the page says so and offers to start
// again.
void endProgram();
#else
inline constexpr bool fullPage = false;
inline void announce(const QString &) {}
inline void endProgram() {}
#endif

} // namespace platform::web
