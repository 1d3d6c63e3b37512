// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "motion/Zustand.h"

namespace platform {
class Image;
class Shape;
} // namespace platform

// Paints the track strip button-face with a dotted white centre line and the
// end marks "0m" and "1000m". The canvas keeps the white dotted pen and the
// button-face brush for the next drawing.
void ZeichneSkala(platform::Image &IAutos);

// Shows marker k exactly when vehicle k is shown (Auto2 first) and puts both
// markers, shown or not, at their vehicles' start rows for the track image's
// current height.
void PlatziereFahrzeuge(platform::Shape &Auto1, platform::Shape &Auto2, const platform::Image &IAutos,
                        const Paar<TFahrzeugDaten> &Fahrzeug, Paar<bool> gezeigt);
