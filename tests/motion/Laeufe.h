// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "motion/Bewegung.h"
#include "motion/Skalen.h"
#include "support/Fahrzeuge.h"
#include "support/Zahlen.h"

// Helpers the motion tests share: a Start, and a run of ticks until the stop
// test ends it.

inline constexpr std::int32_t hoeheEntwurf = 593;

// Start with the markers placed at their start rows, as the main window does.
inline void starteLauf(Zustand &zustand, std::int32_t hoehe = hoeheEntwurf)
{
    beginneLauf(zustand,
                {StartZeile(hoehe, zustand.Fahrzeug[1].xNull), StartZeile(hoehe, zustand.Fahrzeug[2].xNull)});
}

// Ticks until Takten reports the end of the run, at most grenze ticks.
// Returns the tick that ended it, or 0 if the run was still going.
template <typename Beobachter>
int taktenBisEnde(Zustand &zustand, Paar<bool> gezeigt, int grenze, Beobachter &&beobachter)
{
    for (int n = 1; n <= grenze; ++n) {
        const TaktErgebnis ergebnis = Takten(zustand, gezeigt, hoeheEntwurf);
        beobachter(zustand, ergebnis);
        if (ergebnis.laufEnde)
            return n;
    }
    return 0;
}

inline int taktenBisEnde(Zustand &zustand, Paar<bool> gezeigt, int grenze)
{
    return taktenBisEnde(zustand, gezeigt, grenze, [](const Zustand &, const TaktErgebnis &) {});
}
