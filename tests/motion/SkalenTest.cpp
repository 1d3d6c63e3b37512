// SPDX-License-Identifier: GPL-3.0-or-later
#include "Laeufe.h"

#include <cstdint>
#include <ostream>

#include <gtest/gtest.h>

namespace {

// Checks the pixel arithmetic of the diagram: metres to marker rows, start rows, rounding, grid
// spacing and the columns of the time grid. Three parameterised suites each take a table of cases
// through one function, and the plain tests compare these functions with each other or probe exact
// rounding limits. Rows grow downwards, so more metres give a smaller row. No test keeps state for
// another, so their order does not matter.
struct ZeilenFall
{
    std::int32_t hoehe;
    Erweitert meter;
    std::int32_t zeile;
};

// GoogleTest prints the parameter through this operator when a case fails. The metres go through
// double for printing only; the comparison uses the full Erweitert value.
std::ostream &operator<<(std::ostream &os, const ZeilenFall &f)
{
    return os << "H " << f.hoehe << ", " << alsDouble(f.meter) << " m";
}

class MeterZuZeileFaelle : public ::testing::TestWithParam<ZeilenFall>
{
};

TEST_P(MeterZuZeileFaelle, RundetZumNaechstenTiesToEven)
{
    EXPECT_EQ(MeterZuZeile(GetParam().hoehe, GetParam().meter), GetParam().zeile);
}

INSTANTIATE_TEST_SUITE_P(Beispiele, MeterZuZeileFaelle,
                         ::testing::Values(ZeilenFall{593, 1000, 15}, ZeilenFall{593, 0, 558},
                                           ZeilenFall{593, 100, 504},  // 503.7
                                           ZeilenFall{593, 500, 286},  // 286.5 exactly: a tie, to even
                                           ZeilenFall{593, 1100, -39}, // beyond the top, not clamped
                                           ZeilenFall{593, -50, 585},  // below the bottom, not clamped
                                           ZeilenFall{550, 0, 515}, ZeilenFall{500, 0, 465},
                                           ZeilenFall{550, 1000, 15},
                                           ZeilenFall{593, 900'000'000, -488699442}));

struct StartFall
{
    std::int32_t hoehe;
    std::int32_t xNull;
    std::int32_t zeile;
};

std::ostream &operator<<(std::ostream &os, const StartFall &f)
{
    return os << "H " << f.hoehe << ", xNull " << f.xNull;
}

class StartZeileFaelle : public ::testing::TestWithParam<StartFall>
{
};

// Only a start of exactly 0 is replaced by 1 m, so at height 593 both 0 and 1 give 557.457, hence
// 557, while −50 gives the same row as MeterZuZeile.
TEST_P(StartZeileFaelle, NullMeterZaehltAlsEinMeter)
{
    EXPECT_EQ(StartZeile(GetParam().hoehe, GetParam().xNull), GetParam().zeile);
}

INSTANTIATE_TEST_SUITE_P(Beispiele, StartZeileFaelle,
                         ::testing::Values(StartFall{593, 0, 557}, // round(558 − 0.543)
                                           StartFall{593, 1, 557},
                                           StartFall{550, 0, 514}, // 515 − 0.5: a tie, to even
                                           StartFall{500, 0, 465}, // 465 − 0.45
                                           StartFall{593, 100, 504}, StartFall{593, 1000, 15},
                                           StartFall{593, -50, 585})); // negatives used as they are

// The one-metre shift shows only where rounding lets it through: at 550 the rows are 515 and
// 514.5, which ties to 514, but at 500 they are 465 and 464.55, which both end at 465.
TEST(Skalen, StartZeileWeichtBeiNullVonMeterZuZeileAb)
{
    EXPECT_EQ(MeterZuZeile(550, 0) - StartZeile(550, 0), 1);
    EXPECT_EQ(MeterZuZeile(500, 0), StartZeile(500, 0));
}

TEST(Skalen, RundeZuPixelRundetTiesToEven)
{
    struct Fall
    {
        Erweitert wert;
        std::int32_t pixel;
    };
    // A tenth has no exact binary form, so the products below are only close to 503.7, −38.3 and
    // 2.4999. None lies near a tie, so that error cannot change the pixel.
    const Erweitert zehntel = erweitertEinZehntel;
    // With a 64-bit significand, 2^-61 is one unit in the last place at 4.5. A detour through
    // double would round 4.5 ± 2^-61 back to 4.5 and lose the side of the tie. Below 0.5 the
    // spacing halves, hence 2^-65 there against 2^-64 above.
    const Fall faelle[] = {{bruch(1, -1), 0},
                           {bruch(3, -1), 2},
                           {bruch(5, -1), 2},
                           {bruch(-1, -1), 0},
                           {bruch(-3, -1), -2},
                           {bruch(-5, -1), -2},
                           {bruch(573, -1), 286},
                           {Erweitert(5037) * zehntel, 504},
                           {Erweitert(-383) * zehntel, -38},
                           {Erweitert(24999) * zehntel * zehntel * zehntel * zehntel, 2},
                           {bruch(9, -1), 4},                   // 4.5: a tie, to even
                           {bruch(9, -1) - zweiHoch(-61), 4},   // just below a tie
                           {bruch(9, -1) + zweiHoch(-61), 5},   // just above a tie
                           {bruch(-9, -1) - zweiHoch(-61), -5}, // and below zero
                           {zweiHoch(-1) + zweiHoch(-64), 1},   // the smallest step above 0.5
                           {zweiHoch(-1) - zweiHoch(-65), 0},
                           {ausBits(0, 1), 0}, // the smallest subnormal
                           {ausBits(0x8000, 0), 0}};
    // The message shows the value as a double, so the neighbours of a tie print just like the tie
    // itself.
    for (const Fall &f : faelle)
        EXPECT_EQ(rundeZuPixel(f.wert), f.pixel) << alsDouble(f.wert);
}

struct RasterFall
{
    std::int32_t hoehe;
    std::int32_t schritt;
};

std::ostream &operator<<(std::ostream &os, const RasterFall &f)
{
    return os << "H " << f.hoehe;
}

class RasterschrittFaelle : public ::testing::TestWithParam<RasterFall>
{
};

TEST_P(RasterschrittFaelle, EinZehntelDerNutzhoeheGerundet)
{
    EXPECT_EQ(Rasterschritt(GetParam().hoehe), GetParam().schritt);
}

// The step is (hoehe − 50) / 10 rounded: 593 gives 54.3, hence 54, and 544 gives 49.4, hence 49.
INSTANTIATE_TEST_SUITE_P(Beispiele, RasterschrittFaelle,
                         ::testing::Values(RasterFall{593, 54}, RasterFall{550, 50},
                                           RasterFall{555, 50}, // 50.5: a tie, to even
                                           RasterFall{565, 52}, // 51.5
                                           RasterFall{75, 2},   // 2.5
                                           RasterFall{544, 49}));

TEST(Skalen, GitterUndSpurStimmenNurBeiVielfachenVonZehnUeberein)
{
    // 100-m grid line i = 9 against the trace row of 100 m.
    const std::int32_t schritt593 = Rasterschritt(593);
    // The step drops 0.3 rows, which nine steps add up to 2.7. Rounding the trace from 503.7 to
    // 504 adds the other 0.3, so the two end 3 rows apart.
    EXPECT_EQ(20 + 9 * schritt593, 506);
    EXPECT_EQ(spurpunkt(MeterZuZeile(593, 100)), 509);

    // At 550 the step is exactly 50 and 100 m is exactly 50 rows, so nothing is rounded: line i
    // and the trace both lie at 20 + 50 · i.
    const std::int32_t schritt550 = Rasterschritt(550);
    for (int i = 0; i <= 9; ++i) {
        const Erweitert meter = Erweitert(1000 - 100 * i);
        EXPECT_EQ(20 + i * schritt550, spurpunkt(MeterZuZeile(550, meter))) << "grid line " << i;
    }
}

TEST(Skalen, ZeitrasterNurLinksVorDerPfeilspitze)
{
    struct Fall
    {
        std::int32_t breite;
        int sichtbar; // lines 0..sichtbar−1 drawn, the rest not
    };
    const Fall faelle[] = {{624, 5}, {150, 0}, {151, 1}, {550, 4}, {551, 5}, {1050, 9}, {1051, 10}};
    for (const Fall &f : faelle) {
        // Goes through all ten lines at each width, so a line drawn too far right fails as well as
        // a missing one.
        for (int i = 0; i <= 9; ++i)
            EXPECT_EQ(zeitrasterSichtbar(i, f.breite), i < f.sichtbar) << "W " << f.breite << ", line " << i;
    }
    EXPECT_EQ(zeitrasterSpalte(0), 130);
    EXPECT_EQ(zeitrasterSpalte(4), 530);
    EXPECT_EQ(zeitrasterSpalte(5), 630);
}

} // namespace
