// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

class TMainform;

// The main window's picture at the stages of a lesson, read back with
// QWidget::grab and checked at the places the layout gives its controls: the
// strip, the diagram's axes and grid, the title card, the markers and the
// curves. Each records its faults as test failures. The window's pixels are
// the screen's (no scaling by Qt).
namespace windowpicture {

// Before the first confirm, the card shown: the strip in button face, the
// diagram white but for the card, which is centred on it.
void expectStart(TMainform &m);
// After a confirm, the card gone: the ruler's dotted centre line, the axes
// one pixel wide, the dotted time grid, each marker a full circle.
void expectConfirmed(TMainform &m);
// During a run of vehicle 1 up from 100 m and vehicle 2 standing at 0 m:
// the red curve rises from the distance axis, the blue one lies low, the red
// marker stands above markerTopBefore, the card is gone.
void expectRunning(TMainform &m, int markerTopBefore);

// Where the red marker's circle is on the strip, in the window's pixels.
QRect redMarker(TMainform &m);

} // namespace windowpicture
