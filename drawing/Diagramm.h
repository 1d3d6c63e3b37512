// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {
class Image;
}

// Wipes the diagram image and draws the empty distance-time diagram: the
// distance axis "Weg" and the time axis "Zeit" with arrowheads, the dotted grey
// time grid every 5 s (100 columns) and the ten 100-m distance grid lines.
// The image's size is read afresh at every use; the canvas is left with a
// black solid pen 1 px wide, which the trace drawing relies on.
void ZeichneDiagramm(platform::Image &IGraph);
