// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

namespace platform {

// The frame moved, as little as it takes, so that it lies wholly on the
// available area; it keeps its size where that fits and is cut to the area
// where it does not. A frame that lies on the area is returned unchanged.
QRect fitOnScreen(QRect frame, QRect available);

} // namespace platform
