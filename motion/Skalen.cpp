// SPDX-License-Identifier: GPL-3.0-or-later
#include "motion/Skalen.h"

#include "motion/Praezision.h"

std::int32_t RundeZuPixel(TErweitert wert)
{
    // Saturating first keeps the rounding inside the int32 range; NaN cannot
    // arise from the motion law's int32 inputs, but would land on the lower bound.
    return RundeGesaettigt(wert, ZeilenGrenze);
}

std::int32_t MeterZuZeile(std::int32_t hoeheAutos, TErweitert s)
{
    const TVollePraezision praezision;
    TErweitert a = TErweitert(hoeheAutos - 50);
    a = a * ErweitertEinTausendstel;
    a = a * s;
    const TErweitert b = TErweitert(hoeheAutos - 35);
    return RundeZuPixel(b - a);
}

std::int32_t StartZeile(std::int32_t hoeheAutos, std::int32_t xNull)
{
    return MeterZuZeile(hoeheAutos, TErweitert(xNull == 0 ? 1 : xNull));
}

std::int32_t Rasterschritt(std::int32_t hoeheGraph)
{
    const TVollePraezision praezision;
    const TErweitert schritt = TErweitert(hoeheGraph - 50) * ErweitertEinZehntel;
    return RundeZuPixel(schritt);
}
