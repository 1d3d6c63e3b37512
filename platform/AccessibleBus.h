// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

class QAccessibleInterface;

namespace platform {

// The place on screen (or in its window) of the characters start..end of an
// accessible text, as a screen reader asks for it: the range is first limited
// to the text, so a question over any range, up to the whole int range, costs
// what the text's length costs. An end of -1 is the text's end; an empty or
// reversed range, or no text, has no place.
QRect textRangeExtents(QAccessibleInterface *iface, int start, int end, bool inWindow);

// On Linux, the screen reader's questions over the accessibility bus whose
// answer in Qt loops over the asked range (a text's range extents) are
// answered by textRangeExtents instead, once Qt's bridge is on; all others
// stay Qt's. Elsewhere nothing happens. Called once; later calls do nothing.
void guardAccessibleBus();

} // namespace platform
