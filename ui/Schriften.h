// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Fonts.h"

// The Windows families the windows' designs name, their metric-compatible
// stand-ins, and "MS Sans Serif" as the font of a new drawing surface.
platform::FontFamilies programmSchriften();

// Hands them to the widget layer; the windows' creation does it first.
void setzeProgrammSchriften();
