// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bit>
#include <concepts>
#include <cstdint>

// The x87 80-bit extended format in software: sign, 15-bit exponent (bias
// 16383) and a 64-bit significand with an explicit integer bit, kept as the
// x87 keeps it in memory. Every operation gives the bits an x87 with 64-bit
// precision control gives: round to nearest with ties to even, overflow to
// infinity, gradual underflow, NaNs and the invalid-operation result as the
// x87 makes them.
//
// It offers what the motion model and the scales need and nothing more: exact
// conversion from int32, +, −, ×, the comparisons, construction from a bit
// pattern (for the constants) and rounding to a saturated whole pixel.
//
// Written here on a small 128-bit integer of two 64-bit words rather than
// taken from a library: Boost.Multiprecision's cpp_bin_float has no gradual
// underflow (its exponent range ends in a flush to zero), MPFR needs a
// subnormalize call after every operation and its own exponent bookkeeping to
// mimic it, and both would be a dependency for about three hundred lines.
// Two 64-bit words instead of unsigned __int128 keep it building where that
// type is missing (32-bit ARM, MSVC). The tests prove it bit for bit against
// the x87 hardware.
class ErweitertSoft
{
public:
    constexpr ErweitertSoft() = default; // +0

    // Exact, like the built-in conversion of an int32 to long double.
    constexpr ErweitertSoft(std::int32_t ganz) noexcept
    {
        if (ganz == 0)
            return;
        const bool negativ = ganz < 0;
        const std::uint64_t betrag = negativ
            ? std::uint64_t{0} - static_cast<std::uint64_t>(std::int64_t{ganz})
            : static_cast<std::uint64_t>(ganz);
        const int fuehrendeNullen = std::countl_zero(betrag);
        m_signifikand = betrag << fuehrendeNullen;
        m_vorzeichenExponent =
            static_cast<std::uint16_t>((negativ ? 0x8000 : 0) + 16383 + 63 - fuehrendeNullen);
    }

    // No silent conversion from a floating-point or another integer type.
    template <typename T>
    requires(std::floating_point<T> || (std::integral<T> && !std::same_as<T, std::int32_t>)) ErweitertSoft(T)
    = delete;

    // The value with the given x87 bits: sign and exponent, then significand.
    static constexpr ErweitertSoft ausBits(std::uint16_t vorzeichenExponent,
                                           std::uint64_t signifikand) noexcept
    {
        ErweitertSoft x;
        x.m_vorzeichenExponent = vorzeichenExponent;
        x.m_signifikand = signifikand;
        return x;
    }

    constexpr std::uint16_t vorzeichenExponent() const noexcept { return m_vorzeichenExponent; }
    constexpr std::uint64_t signifikand() const noexcept { return m_signifikand; }

    friend ErweitertSoft operator+(ErweitertSoft a, ErweitertSoft b) noexcept;
    friend ErweitertSoft operator-(ErweitertSoft a, ErweitertSoft b) noexcept;
    friend ErweitertSoft operator*(ErweitertSoft a, ErweitertSoft b) noexcept;

    // IEEE comparisons: −0 equals +0, and a NaN is unordered with everything.
    friend bool operator==(ErweitertSoft a, ErweitertSoft b) noexcept;
    friend bool operator<(ErweitertSoft a, ErweitertSoft b) noexcept;
    friend bool operator<=(ErweitertSoft a, ErweitertSoft b) noexcept;
    friend bool operator>(ErweitertSoft a, ErweitertSoft b) noexcept { return b < a; }
    friend bool operator>=(ErweitertSoft a, ErweitertSoft b) noexcept { return b <= a; }

private:
    std::uint64_t m_signifikand = 0;
    std::uint16_t m_vorzeichenExponent = 0;
};

// The nearest whole number, ties to even, saturated at ±grenze (grenze > 0);
// a NaN gives −grenze.
std::int32_t rundeGesaettigt(ErweitertSoft wert, std::int32_t grenze) noexcept;
