// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "motion/Erweitert.h"

#include <cstdint>

// Metres, seconds and ticks as pixel rows and columns of the track image
// (height H_A) and of the diagram (H_G × W_G), origin top-left, rows growing
// downwards. Rounding is to nearest, ties to even, from extended precision.

// Rows saturate at ±2^29 px: beyond the screen by far, and with headroom so
// that a row plus the trace offset, or the difference of two rows, still fits
// an int32. With H_A = 593 the bound is reached near ±9.9·10^8 m.
inline constexpr std::int32_t zeilenGrenze = std::int32_t{1} << 29;
// Room for the trace point (+5) and for differences of two rows within
// int32, and still far beyond any screen, so that a tick of the dialog's
// largest values is not cut off within the track's range.
static_assert(2 * std::int64_t{zeilenGrenze} + 10 <= std::numeric_limits<std::int32_t>::max());
static_assert(zeilenGrenze >= 100'000'000);

// Rounds to the nearest pixel, ties to even, saturating at ±zeilenGrenze.
std::int32_t rundeZuPixel(Erweitert wert);

// Top row of a marker for a position s in m: 1000 m at row 15, 0 m at H_A − 35.
std::int32_t MeterZuZeile(std::int32_t hoeheAutos, Erweitert s);

// Marker row at a vehicle's start point; a start at 0 m is placed as at 1 m.
std::int32_t StartZeile(std::int32_t hoeheAutos, std::int32_t xNull);

// Diagram row of the trace point for a marker's top row.
constexpr std::int32_t spurpunkt(std::int32_t markerZeile)
{
    return markerZeile + 5;
}

// Diagram column of the trace point after tick n; time 0 is the axis at column 30.
constexpr std::int32_t zeitspalte(std::int32_t takt)
{
    return 30 + takt;
}

// Vertical step of the 100-m grid in a diagram of height H_G.
std::int32_t Rasterschritt(std::int32_t hoeheGraph);

// Column of time grid line i (0..9), one every 5 s.
constexpr std::int32_t zeitrasterSpalte(int i)
{
    return 130 + 100 * i;
}

// Time grid line i is drawn only left of the time axis' arrowhead.
constexpr bool zeitrasterSichtbar(int i, std::int32_t breiteGraph)
{
    return zeitrasterSpalte(i) < breiteGraph - 20;
}
