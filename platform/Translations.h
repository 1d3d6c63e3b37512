// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

namespace platform {

// Installs Qt's German translation of the texts Qt itself supplies (the edit
// fields' context menus, key names), whatever the user's locale: every text
// of the program is German. Returns false when the translation is missing.
bool loadGermanPlatformTexts(QCoreApplication &app);

} // namespace platform
