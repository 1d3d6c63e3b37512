// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "motion/Bewegung.h"
#include "motion/Skalen.h"
#include "support/Fahrzeuge.h"
#include "support/Zahlen.h"

// Helpers the motion tests share: a Start, and a run of ticks until the stop
// test ends it.

inline constexpr std::int32_t HoeheAutos = 593;

// Start with the markers placed at their start rows, as the main window does.
inline void starteLauf(TZustand &zustand, std::int32_t hoehe = HoeheAutos)
{
    beginneLauf(zustand,
                {StartZeile(hoehe, zustand.Fahrzeug[1].xNull), StartZeile(hoehe, zustand.Fahrzeug[2].xNull)});
}

// Ticks until Takten reports the end of the run, at most grenze ticks.
// Returns the tick that ended it, or 0 if the run was still going.
template <typename Beobachter>
int taktenBisEnde(TZustand &zustand, TPaar<bool> gezeigt, int grenze, Beobachter &&beobachter)
{
    for (int n = 1; n <= grenze; ++n) {
        const TTaktErgebnis ergebnis = Takten(zustand, gezeigt, HoeheAutos);
        beobachter(zustand, ergebnis);
        if (ergebnis.laufEnde)
            return n;
    }
    return 0;
}

inline int taktenBisEnde(TZustand &zustand, TPaar<bool> gezeigt, int grenze)
{
    return taktenBisEnde(zustand, gezeigt, grenze, [](const TZustand &, const TTaktErgebnis &) {});
}
