// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "motion/ErweitertSoft.h"

#include <cmath>
#include <cstdint>
#include <cstring>

// Erweitert is the number type of the motion model: the x87 80-bit extended
// format (64-bit significand, 15-bit exponent), every operation rounded to
// nearest with ties to even. Positions, exit ticks and pixel rows depend on
// its roundings, so it must be that format on every processor.
//
// Where long double is that format in hardware (x86-64 and 32-bit x86 with
// GCC or Clang), Erweitert is long double. Everywhere else (arm64, 32-bit
// ARM, MSVC, where long double is a double or a quadruple) it is the software
// implementation ErweitertSoft, which gives the same bits. The CMake option
// VANTRELLO_SOFT_EXTENDED selects the software one on x86 too.

#if (defined(__x86_64__) || defined(__i386__)) && defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64 &&   \
    __LDBL_MAX_EXP__ == 16384
#define VANTRELLO_X87_HARDWARE 1
#endif

#if defined(VANTRELLO_X87_HARDWARE) && !defined(VANTRELLO_SOFT_EXTENDED)
#define VANTRELLO_X87_NATIV 1
#endif

// The x87 bits of a value: sign and 15-bit exponent, then the significand.
struct Bitmuster
{
    std::uint16_t vorzeichenExponent = 0;
    std::uint64_t signifikand = 0;

    friend constexpr bool operator==(const Bitmuster &, const Bitmuster &) = default;
};

constexpr Bitmuster bitsVon(ErweitertSoft x)
{
    return {x.vorzeichenExponent(), x.signifikand()};
}

#if defined(VANTRELLO_X87_HARDWARE)

// A finite number from its x87 bits, computed exactly (every step is a
// multiple of the smallest subnormal that fits 64 bits).
constexpr long double longDoubleAusBits(std::uint16_t vorzeichenExponent, std::uint64_t signifikand)
{
    long double wert = static_cast<long double>(signifikand); // 64 bits: exact
    const int biasExponent = vorzeichenExponent & 0x7FFF;
    for (int e = (biasExponent == 0 ? 1 : biasExponent) - 16446; e != 0; e += e > 0 ? -1 : 1)
        wert = e > 0 ? wert * 2 : wert / 2;
    return (vorzeichenExponent & 0x8000) != 0 ? -wert : wert;
}

inline Bitmuster bitsVon(long double x)
{
    // x86 keeps the significand in the low 8 bytes, sign and exponent next.
    Bitmuster bits;
    std::memcpy(&bits.signifikand, &x, 8);
    std::memcpy(&bits.vorzeichenExponent, reinterpret_cast<const unsigned char *>(&x) + 8, 2);
    return bits;
}

// The nearest whole number, ties to even (the rounding mode the program never
// changes), saturated at ±grenze; a NaN gives −grenze.
inline std::int32_t rundeGesaettigt(long double wert, std::int32_t grenze)
{
    const long double g = grenze;
    if (wert > g)
        return grenze;
    if (!(wert >= -g))
        return -grenze;
    return static_cast<std::int32_t>(std::lrint(wert));
}

#endif

#if defined(VANTRELLO_X87_NATIV)
using Erweitert = long double;
constexpr Erweitert erweitertAusBits(std::uint16_t vorzeichenExponent, std::uint64_t signifikand)
{
    return longDoubleAusBits(vorzeichenExponent, signifikand);
}
#else
using Erweitert = ErweitertSoft;
constexpr Erweitert erweitertAusBits(std::uint16_t vorzeichenExponent, std::uint64_t signifikand)
{
    return ErweitertSoft::ausBits(vorzeichenExponent, signifikand);
}
#endif

// The constants of the model, as the extended values nearest to them.
inline constexpr Erweitert erweitertHalb = erweitertAusBits(0x3FFE, 0x8000000000000000u); // 0.5, exact
inline constexpr Erweitert erweitertEinZwanzigstel = erweitertAusBits(0x3FFA, 0xCCCCCCCCCCCCCCCDu); // 0.05
inline constexpr Erweitert erweitertEinZehntel = erweitertAusBits(0x3FFB, 0xCCCCCCCCCCCCCCCDu);     // 0.1
inline constexpr Erweitert erweitertEinTausendstel = erweitertAusBits(0x3FF5, 0x83126E978D4FDF3Bu); // 0.001
