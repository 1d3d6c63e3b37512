// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "motion/Bewegung.h"
#include "motion/Skalen.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>

// Helpers the motion tests share: a Start as the main window does it, and a
// run of ticks until the stop test ends it.

inline constexpr std::int32_t HoeheAutos = 593;

inline void starteLauf(TZustand &zustand, std::int32_t hoehe = HoeheAutos)
{
    zustand.Zeit = 0;
    zustand.Takt = 0;
    zustand.LetzteY[1] = Spurpunkt(StartZeile(hoehe, zustand.Fahrzeug[1].xNull));
    zustand.LetzteY[2] = Spurpunkt(StartZeile(hoehe, zustand.Fahrzeug[2].xNull));
    zustand.Laeuft = true;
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

// Exact values of the model's number type, the same whether it is the x87's
// long double or the software type; tests name them this way so that they
// run unchanged on every processor.

// The number with the given x87 bits, NaNs and infinities included.
inline TErweitert ausBits(std::uint16_t vorzeichenExponent, std::uint64_t signifikand)
{
#if defined(VANTRELLO_X87_NATIV)
    long double wert = 0;
    std::memcpy(&wert, &signifikand, 8);
    std::memcpy(reinterpret_cast<unsigned char *>(&wert) + 8, &vorzeichenExponent, 2);
    return wert;
#else
    return TErweitertSoft::ausBits(vorzeichenExponent, signifikand);
#endif
}

inline TErweitert zweiHoch(int exponent)
{
    return ausBits(static_cast<std::uint16_t>(16383 + exponent), std::uint64_t{1} << 63);
}

// zaehler · 2^exponent, exact.
inline TErweitert bruch(std::int32_t zaehler, int exponent)
{
    return TErweitert(zaehler) * zweiHoch(exponent);
}

inline bool endlich(TErweitert x)
{
    return (BitsVon(x).vorzeichenExponent & 0x7FFF) != 0x7FFF;
}

// The nearest double, for tolerances and messages.
inline double alsDouble(TBitmuster b)
{
    const int e = b.vorzeichenExponent & 0x7FFF;
    double betrag = 0;
    if (e == 0x7FFF)
        betrag = b.signifikand == std::uint64_t{1} << 63 ? HUGE_VAL : NAN;
    else
        betrag = std::ldexp(static_cast<double>(b.signifikand), (e == 0 ? 1 : e) - 16446);
    return (b.vorzeichenExponent & 0x8000) != 0 ? -betrag : betrag;
}

inline double alsDouble(TErweitert x)
{
    return alsDouble(BitsVon(x));
}

// gtest shows the software type with its bits and its value.
inline void PrintTo(const TErweitertSoft &x, std::ostream *os)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04x:%016llx (%.21g)", x.vorzeichenExponent(),
                  static_cast<unsigned long long>(x.signifikand()), alsDouble(BitsVon(x)));
    *os << text;
}
