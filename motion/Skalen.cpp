// SPDX-License-Identifier: GPL-3.0-or-later
#include "motion/Skalen.h"

#include "motion/Praezision.h"

std::int32_t rundeZuPixel(Erweitert wert)
{
    // Saturating first keeps the rounding inside the int32 range; NaN cannot
    // arise from the motion law's int32 inputs, but would land on the lower bound.
    return rundeGesaettigt(wert, zeilenGrenze);
}

std::int32_t MeterZuZeile(std::int32_t hoeheAutos, Erweitert s)
{
    const VollePraezision praezision;
    Erweitert a = Erweitert(hoeheAutos - 50);
    a = a * erweitertEinTausendstel;
    a = a * s;
    const Erweitert b = Erweitert(hoeheAutos - 35);
    return rundeZuPixel(b - a);
}

std::int32_t StartZeile(std::int32_t hoeheAutos, std::int32_t xNull)
{
    return MeterZuZeile(hoeheAutos, Erweitert(xNull == 0 ? 1 : xNull));
}

std::int32_t Rasterschritt(std::int32_t hoeheGraph)
{
    const VollePraezision praezision;
    const Erweitert schritt = Erweitert(hoeheGraph - 50) * erweitertEinZehntel;
    return rundeZuPixel(schritt);
}
