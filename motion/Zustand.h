// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "motion/Erweitert.h"

#include <array>
#include <cassert>
#include <cstdint>

// Motion parameters of one vehicle as the data dialog stores them. The dialog
// offers 0..1000 m, 0..500 m/s and 0..50 m/s², but a record may hold any
// int32, negative ones included, and every computation takes it as it is.
struct TFahrzeugDaten
{
    std::int32_t xNull = 0;    // start point, m
    std::int32_t vNull = 0;    // initial speed, m/s (a magnitude)
    std::int32_t aNull = 0;    // acceleration, m/s² (a magnitude); 0 when uniform
    std::int32_t Richtung = 0; // +1 up (towards 1000 m), -1 down, 0 never stored
    bool Beschleunigt = false; // false uniform, true uniformly accelerated
};

// A pair indexed 1..2 like the program's vehicles: [1] is the red vehicle,
// [2] the blue one.
template <typename T>
class Paar
{
public:
    constexpr Paar() = default;
    constexpr Paar(T eins, T zwei) : m_werte{eins, zwei} {}

    constexpr T &operator[](int k)
    {
        assert(k == 1 || k == 2);
        return m_werte[static_cast<std::size_t>(k - 1)];
    }
    constexpr const T &operator[](int k) const
    {
        assert(k == 1 || k == 2);
        return m_werte[static_cast<std::size_t>(k - 1)];
    }

private:
    std::array<T, 2> m_werte{};
};

// The program-wide state shared by the two windows for the program's whole
// life: the dialog writes the records, the main window owns the run.
struct Zustand
{
    Paar<TFahrzeugDaten> Fahrzeug{};
    std::int32_t AktFahrzeug = 1; // vehicle the dialog's controls show
    Erweitert Zeit = 0;           // simulated s since the last Start, a running sum
    std::int32_t Takt = 0;        // ticks since the last Start
    Paar<Erweitert> Ort{};        // last computed position, m; never reset
    Paar<std::int32_t> LetzteY{}; // diagram row of the last trace point, px
    bool Laeuft = false;          // started and not yet ended by the stop test
};
