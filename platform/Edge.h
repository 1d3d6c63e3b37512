// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace platform {

// One ring of a three-dimensional edge on the outermost pixels of r: the left
// column and the top row (without its last pixel) in topLeft, the right
// column and the whole bottom row in bottomRight, so the top-right and
// bottom-left corners take bottomRight. Panels, buttons and the spin edit's
// arrows draw their raised and sunken edges with it.
void drawEdge(QPainter &p, QRect r, QColor topLeft, QColor bottomRight);

} // namespace platform
