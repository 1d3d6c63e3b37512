// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "motion/Erweitert.h"

// Exact values of the model's number type, the same whether it is the x87's
// long double or the software type; tests name them this way so that they
// run unchanged on every processor.

// The number with the given x87 bits, NaNs and infinities included.
inline Erweitert ausBits(std::uint16_t vorzeichenExponent, std::uint64_t signifikand)
{
#if defined(VANTRELLO_X87_NATIV)
    long double wert = 0;
    std::memcpy(&wert, &signifikand, 8);
    std::memcpy(reinterpret_cast<unsigned char *>(&wert) + 8, &vorzeichenExponent, 2);
    return wert;
#else
    return ErweitertSoft::ausBits(vorzeichenExponent, signifikand);
#endif
}

inline Erweitert zweiHoch(int exponent)
{
    return ausBits(static_cast<std::uint16_t>(16383 + exponent), std::uint64_t{1} << 63);
}

// zaehler · 2^exponent, exact.
inline Erweitert bruch(std::int32_t zaehler, int exponent)
{
    return Erweitert(zaehler) * zweiHoch(exponent);
}

inline bool endlich(Erweitert x)
{
    return (bitsVon(x).vorzeichenExponent & 0x7FFF) != 0x7FFF;
}

// The nearest double, for tolerances and messages.
inline double alsDouble(Bitmuster b)
{
    const int e = b.vorzeichenExponent & 0x7FFF;
    double betrag = 0;
    if (e == 0x7FFF)
        betrag = b.signifikand == std::uint64_t{1} << 63 ? HUGE_VAL : NAN;
    else
        betrag = std::ldexp(static_cast<double>(b.signifikand), (e == 0 ? 1 : e) - 16446);
    return (b.vorzeichenExponent & 0x8000) != 0 ? -betrag : betrag;
}

inline double alsDouble(Erweitert x)
{
    return alsDouble(bitsVon(x));
}

// gtest shows the software type with its bits and its value.
inline void PrintTo(const ErweitertSoft &x, std::ostream *os)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04x:%016llx (%.21g)", x.vorzeichenExponent(),
                  static_cast<unsigned long long>(x.signifikand()), alsDouble(bitsVon(x)));
    *os << text;
}
