// SPDX-License-Identifier: GPL-3.0-or-later
#include "motion/Skalen.h"

#include <cmath>

std::int32_t RundeZuPixel(long double wert)
{
    // Clamping first keeps lrint inside its range; NaN cannot arise from the
    // motion law's int32 inputs, but would land on the lower bound.
    constexpr long double grenze = ZeilenGrenze;
    if (wert > grenze)
        return ZeilenGrenze;
    if (!(wert >= -grenze))
        return -ZeilenGrenze;
    return static_cast<std::int32_t>(std::lrint(wert));
}

std::int32_t MeterZuZeile(std::int32_t hoeheAutos, long double s)
{
    long double a = static_cast<long double>(hoeheAutos - 50);
    a = a * 0.001L;
    a = a * s;
    const long double b = static_cast<long double>(hoeheAutos - 35);
    return RundeZuPixel(b - a);
}

std::int32_t StartZeile(std::int32_t hoeheAutos, std::int32_t xNull)
{
    return MeterZuZeile(hoeheAutos, static_cast<long double>(xNull == 0 ? 1 : xNull));
}

std::int32_t Rasterschritt(std::int32_t hoeheGraph)
{
    const long double schritt = static_cast<long double>(hoeheGraph - 50) * 0.1L;
    return RundeZuPixel(schritt);
}
