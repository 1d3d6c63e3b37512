// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace platform {

// The warning box: modal, centred on the screen, caption "Warnung", the
// exclamation icon, the text wrapped at words to at most half the screen's
// width, and one centred "OK" that is default and cancel button. Returns when
// it is closed; timers go on meanwhile.
void showWarning(const QString &text);

// The standard error box for a failure in a handler: stop icon, one OK, the
// message followed by a full stop; the application gives its title as caption.
void showErrorBox(const QString &caption, const QString &message);

} // namespace platform
