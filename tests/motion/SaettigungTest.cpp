// SPDX-License-Identifier: GPL-3.0-or-later
#include "Laeufe.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>

#include <gtest/gtest.h>

namespace {

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

// Rows later go through +5 and through differences of two rows (segment
// lengths, clipping); all of these must still fit an int32.
void erwarteZeileMitSpielraum(std::int32_t zeile)
{
    EXPECT_LE(zeile, zeilenGrenze);
    EXPECT_GE(zeile, -zeilenGrenze);
}

TEST(Saettigung, RiesigeOrteSaettigen)
{
    const Erweitert trillion = Erweitert(1'000'000'000) * Erweitert(1'000'000'000); // 1e18
    const Erweitert riesig = ausBits(0x7FFE, 0xFFFFFFFFFFFFFFFFu);                  // the largest finite
    const Erweitert minusRiesig = ausBits(0xFFFE, 0xFFFFFFFFFFFFFFFFu);
    EXPECT_EQ(MeterZuZeile(hoeheEntwurf, trillion), -zeilenGrenze);
    EXPECT_EQ(MeterZuZeile(hoeheEntwurf, Erweitert(0) - trillion), zeilenGrenze);
    EXPECT_EQ(MeterZuZeile(hoeheEntwurf, riesig), -zeilenGrenze);
    EXPECT_EQ(MeterZuZeile(hoeheEntwurf, minusRiesig), zeilenGrenze);
    EXPECT_EQ(spurpunkt(MeterZuZeile(hoeheEntwurf, Erweitert(0) - trillion)), zeilenGrenze + 5);
    // Just inside the bound the row is still exact.
    EXPECT_EQ(MeterZuZeile(hoeheEntwurf, 900'000'000), -488699442);
    EXPECT_EQ(MeterZuZeile(hoeheEntwurf, -900'000'000), 488700558);
}

TEST(Saettigung, StartpunkteAmRandDesInt32)
{
    EXPECT_EQ(StartZeile(hoeheEntwurf, Max), -zeilenGrenze);
    EXPECT_EQ(StartZeile(hoeheEntwurf, Min), zeilenGrenze);
    EXPECT_EQ(StartZeile(hoeheEntwurf, -Max), zeilenGrenze);
}

TEST(Saettigung, UnendlichUndNaNLandenAufDerGrenze)
{
    EXPECT_EQ(rundeZuPixel(ausBits(0x7FFF, 0x8000000000000000u)), zeilenGrenze);
    EXPECT_EQ(rundeZuPixel(ausBits(0xFFFF, 0x8000000000000000u)), -zeilenGrenze);
    EXPECT_EQ(rundeZuPixel(ausBits(0x7FFF, 0xC000000000000000u)), -zeilenGrenze); // a quiet NaN
    EXPECT_EQ(rundeZuPixel(ausBits(0xFFFF, 0xC000000000000000u)), -zeilenGrenze); // the x87's indefinite
    EXPECT_EQ(rundeZuPixel(Erweitert(zeilenGrenze) + erweitertHalb), zeilenGrenze);
    EXPECT_EQ(rundeZuPixel(Erweitert(-zeilenGrenze) - erweitertHalb), -zeilenGrenze);
    EXPECT_EQ(rundeZuPixel(Erweitert(zeilenGrenze - 1) + erweitertHalb), zeilenGrenze); // a tie, to even
    EXPECT_EQ(rundeZuPixel(Erweitert(zeilenGrenze - 2) + erweitertHalb), zeilenGrenze - 2);
}

// The motion law stays finite for every record at every time a run can
// reach: Takt is an int32, so Zeit stays below 2^31 · 0.05 s.
TEST(Saettigung, OrtBleibtEndlichBisZumLetztenTakt)
{
    const Erweitert spaeteste = Erweitert(Max) * erweitertEinZwanzigstel;
    const std::int32_t werte[] = {Max, -Max, Min, 0, 1};
    for (std::int32_t x : werte)
        for (std::int32_t v : werte)
            for (std::int32_t a : werte)
                for (std::int32_t r : werte) {
                    const Erweitert ort = BerechneOrt(TFahrzeugDaten{x, v, a, r, true}, spaeteste);
                    ASSERT_TRUE(endlich(ort)) << x << ' ' << v << ' ' << a << ' ' << r;
                    erwarteZeileMitSpielraum(MeterZuZeile(hoeheEntwurf, ort));
                }
}

struct ExtremFall
{
    const char *name;
    TFahrzeugDaten eins;
    TFahrzeugDaten zwei;
    std::int32_t endzeile1; // marker row of each vehicle after the long run
    std::int32_t endzeile2;
};

std::ostream &operator<<(std::ostream &os, const ExtremFall &f)
{
    return os << f.name;
}

class ExtremeWerte : public ::testing::TestWithParam<ExtremFall>
{
};

// A run with the largest records a field can hold, far past the tick at which
// the rows leave the int32 range unsaturated (about 250,000 ticks for the
// dialog's largest values, within the first ticks here).
TEST_P(ExtremeWerte, ZeilenBleibenInDerGrenze)
{
    const ExtremFall &fall = GetParam();
    Zustand zustand;
    zustand.Fahrzeug[1] = fall.eins;
    zustand.Fahrzeug[2] = fall.zwei;
    starteLauf(zustand);
    for (int k = 1; k <= 2; ++k)
        erwarteZeileMitSpielraum(zustand.LetzteY[k] - 5);

    constexpr int takte = 300'000;
    Erweitert vorherigeZeit = zustand.Zeit;
    bool zeitSteigt = true;
    bool zeilenInGrenze = true;
    TaktErgebnis letztes;
    for (int n = 1; n <= takte; ++n) {
        letztes = Takten(zustand, {true, true}, hoeheEntwurf);
        zeitSteigt = zeitSteigt && zustand.Zeit > vorherigeZeit;
        vorherigeZeit = zustand.Zeit;
        for (int k = 1; k <= 2; ++k) {
            const FahrzeugSchritt &s = letztes.fahrzeug[k];
            const std::int64_t dy = std::int64_t{s.segment.y2} - s.segment.y1;
            zeilenInGrenze = zeilenInGrenze && s.berechnet && s.markerZeile <= zeilenGrenze &&
                s.markerZeile >= -zeilenGrenze && s.segment.y2 == s.markerZeile + 5 &&
                std::llabs(dy) <= 2 * std::int64_t{zeilenGrenze} && endlich(zustand.Ort[k]);
        }
    }
    EXPECT_TRUE(zeitSteigt);
    EXPECT_TRUE(zeilenInGrenze);
    EXPECT_EQ(zustand.Takt, takte);
    EXPECT_EQ(letztes.fahrzeug[1].segment.x2, 30 + takte);
    EXPECT_EQ(letztes.fahrzeug[1].markerZeile, fall.endzeile1);
    EXPECT_EQ(letztes.fahrzeug[2].markerZeile, fall.endzeile2);
}

INSTANTIATE_TEST_SUITE_P(
    Int32Rand, ExtremeWerte,
    ::testing::Values(ExtremFall{"all_max_and_all_negative_max", TFahrzeugDaten{Max, Max, Max, Max, true},
                                 TFahrzeugDaten{-Max, -Max, -Max, -Max, true}, -zeilenGrenze, -zeilenGrenze},
                      ExtremFall{"all_min_and_max_start_min_rest", TFahrzeugDaten{Min, Min, Min, Min, true},
                                 TFahrzeugDaten{Max, Min, Min, Min, true}, -zeilenGrenze, -zeilenGrenze},
                      ExtremFall{"down_by_huge_direction", TFahrzeugDaten{Max, Max, Max, Min, true},
                                 TFahrzeugDaten{Min, Max, Max, -Max, false}, zeilenGrenze, zeilenGrenze},
                      // The speed pulls one way, the acceleration the other; acceleration wins.
                      ExtremFall{"opposing_terms", TFahrzeugDaten{0, Min, Max, 1, true},
                                 TFahrzeugDaten{0, Max, Min, 1, true}, -zeilenGrenze, zeilenGrenze},
                      // The dialog's largest values: rows reach the bound within this run.
                      ExtremFall{"dialog_maximum", TFahrzeugDaten{1000, 500, 50, 1, true},
                                 TFahrzeugDaten{0, 500, 50, -1, true}, -zeilenGrenze, zeilenGrenze}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
