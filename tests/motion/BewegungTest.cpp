// SPDX-License-Identifier: GPL-3.0-or-later
#include "Laeufe.h"

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

namespace {

using testkit::beschleunigt;
using testkit::gleichfoermig;

Erweitert zeitNach(int takte)
{
    Zustand zustand;
    for (int n = 0; n < takte; ++n)
        Takten(zustand, {false, false}, hoeheEntwurf);
    EXPECT_EQ(zustand.Takt, takte);
    return zustand.Zeit;
}

// --- the run clock -------------------------------------------------------

TEST(Laufuhr, ZeitIstEineLaufendeSummeInErweiterterGenauigkeit)
{
    // A product Takt·0.05 would give exactly 1 and 10; a double sum other bits.
    EXPECT_EQ(zeitNach(20), Erweitert(1) + zweiHoch(-63));
    EXPECT_EQ(zeitNach(200), Erweitert(10) + bruch(21, -60));
}

TEST(Laufuhr, ErsterTaktIstEinZwanzigstelSekunde)
{
    Zustand zustand;
    Takten(zustand, {false, false}, hoeheEntwurf);
    EXPECT_EQ(zustand.Zeit, ausBits(0x3FFA, 0xCCCCCCCCCCCCCCCDu)); // the extended value nearest to 0.05
    EXPECT_EQ(zustand.Takt, 1);
    EXPECT_NE(zustand.Zeit, ausBits(0x3FFA, 0xCCCCCCCCCCCCD000u)); // not the double 0.05
}

// --- the motion law ------------------------------------------------------

struct OrtFall
{
    const char *name;
    TFahrzeugDaten fahrzeug;
    int takte;
    Erweitert erwartet;
};

std::ostream &operator<<(std::ostream &os, const OrtFall &fall)
{
    return os << fall.name;
}

class OrtNachTakten : public ::testing::TestWithParam<OrtFall>
{
};

TEST_P(OrtNachTakten, GenauAufDasLetzteBit)
{
    const OrtFall &fall = GetParam();
    const Erweitert ort = BerechneOrt(fall.fahrzeug, zeitNach(fall.takte));
    EXPECT_EQ(ort, fall.erwartet) << "off by " << alsDouble(ort - fall.erwartet);
}

INSTANTIATE_TEST_SUITE_P(
    Beispiele, OrtNachTakten,
    ::testing::Values(
        OrtFall{"uniform_110_after_1s", gleichfoermig(100, 10, 1), 20, 110},
        OrtFall{"accelerated_after_1s", beschleunigt(0, 0, 2, 1), 20, Erweitert(1) + zweiHoch(-62)},
        OrtFall{"accelerated_after_10s", beschleunigt(0, 0, 2, 1), 200, Erweitert(100) + bruch(53, -57)},
        // t·t first, then times a·0.5: (a·0.5·t)·t would round to exactly 1/16 and 1/4.
        OrtFall{"square_of_t_first_tick_1", beschleunigt(0, 0, 50, 1), 1, zweiHoch(-4) + zweiHoch(-67)},
        OrtFall{"square_of_t_first_tick_2", beschleunigt(0, 0, 50, 1), 2, zweiHoch(-2) + zweiHoch(-65)},
        // The kind flag is not read: aNull alone decides.
        OrtFall{"kind_flag_ignored", TFahrzeugDaten{0, 0, 2, 1, false}, 20, Erweitert(1) + zweiHoch(-62)},
        // Downwards the acceleration points down as well.
        OrtFall{"down_with_acceleration", beschleunigt(500, 20, 4, -1), 20, 478},
        OrtFall{"down_first_tick", gleichfoermig(1000, 10, -1), 1, bruch(1999, -1)},
        OrtFall{"negative_speed_upwards", gleichfoermig(500, -10, 1), 20, 490},
        OrtFall{"never_stored_record", TFahrzeugDaten{}, 200, 0},
        OrtFall{"direction_zero_stands_still", TFahrzeugDaten{300, 10, 2, 0, true}, 200, 300},
        OrtFall{"standing_vehicle", gleichfoermig(1000, 0, 1), 200, 1000}),
    [](const auto &info) { return std::string(info.param.name); });

// --- exit ticks ----------------------------------------------------------

struct AustrittFall
{
    const char *name;
    TFahrzeugDaten fahrzeug;
    int austrittsTakt;
    // Positions as a base plus a small rest, so that the rest is compared in
    // double precision: at the tick before the exit (ignored for tick 1) and
    // at the exit tick.
    Erweitert basisDavor;
    double restDavor;
    Erweitert basisDabei;
    double restDabei;
    double toleranz;
};

// |ort − (basis + rest)| within toleranz.
::testing::AssertionResult nahe(Erweitert ort, Erweitert basis, double rest, double toleranz)
{
    const double abweichung = alsDouble(ort - basis) - rest;
    if (std::fabs(abweichung) <= toleranz)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << alsDouble(ort) << " is off by " << abweichung;
}

std::ostream &operator<<(std::ostream &os, const AustrittFall &fall)
{
    return os << fall.name;
}

// The vehicle under test in slot k; the other vehicle is not shown and still
// holds an off-track position from an earlier run, so the run ends exactly
// when the vehicle under test leaves.
class Austritt : public ::testing::TestWithParam<std::tuple<AustrittFall, int>>
{
};

TEST_P(Austritt, VerlaesstDieStreckeImErwartetenTakt)
{
    const auto &[fall, k] = GetParam();
    const int anderes = 3 - k;
    Zustand zustand;
    zustand.Fahrzeug[k] = fall.fahrzeug;
    zustand.Fahrzeug[anderes] = gleichfoermig(0, 10, 1);
    zustand.Ort[anderes] = bruch(2001, -1);
    starteLauf(zustand);
    Paar<bool> gezeigt{k == 1, k == 2};

    std::vector<Erweitert> orte{Erweitert(0)};
    const int ende =
        taktenBisEnde(zustand, gezeigt, fall.austrittsTakt + 10,
                      [&, k = k](const Zustand &z, const TaktErgebnis &) { orte.push_back(z.Ort[k]); });

    ASSERT_EQ(ende, fall.austrittsTakt);
    EXPECT_FALSE(zustand.Laeuft);
    EXPECT_EQ(zustand.Ort[anderes], bruch(2001, -1)); // not computed, not touched
    const Erweitert dabei = orte[static_cast<std::size_t>(ende)];
    EXPECT_TRUE(nahe(dabei, fall.basisDabei, fall.restDabei, fall.toleranz)) << "at the exit tick";
    EXPECT_FALSE(aufStrecke(dabei));
    if (ende > 1) {
        const Erweitert davor = orte[static_cast<std::size_t>(ende - 1)];
        EXPECT_TRUE(nahe(davor, fall.basisDavor, fall.restDavor, fall.toleranz)) << "a tick before";
        EXPECT_TRUE(aufStrecke(davor));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Beispiele, Austritt,
    ::testing::Combine(
        ::testing::Values(
            // 2000 ticks of exactly 0.05 s would put these at the track ends.
            AustrittFall{"up_10_from_0", gleichfoermig(0, 10, 1), 2000, bruch(1999, -1), 1.3656e-14, 1000,
                         1.3656e-14, 1e-17},
            AustrittFall{"down_10_from_1000", gleichfoermig(1000, 10, -1), 2000, bruch(1, -1), -1.3656e-14, 0,
                         -1.3656e-14, 1e-17},
            AustrittFall{"up_20_from_0", gleichfoermig(0, 20, 1), 1001, 1000, -8.6597e-15, 1001, -8.6597e-15,
                         1e-17},
            AustrittFall{"down_accelerated", beschleunigt(500, 20, 4, -1), 232, 0, 2.195, 0, -1.12, 1e-12},
            AustrittFall{"up_accelerated_from_0", beschleunigt(0, 0, 2, 1), 633, 0, 998.56, 0, 1001.7225,
                         1e-12},
            AustrittFall{"from_1000_up", gleichfoermig(1000, 10, 1), 1, 0, 0, bruch(2001, -1), 0, 0},
            AustrittFall{"from_0_down", gleichfoermig(0, 10, -1), 1, 0, 0, bruch(-1, -1), 0, 0},
            AustrittFall{"from_1000_up_accel_only", beschleunigt(1000, 0, 2, 1), 1, 0, 0, 1000, 0.0025,
                         1e-15},
            AustrittFall{"from_0_down_accel_only", beschleunigt(0, 0, 2, -1), 1, 0, 0, 0, -0.0025, 1e-15}),
        ::testing::Values(1, 2)),
    [](const auto &info) {
        return std::string(std::get<0>(info.param).name) + "_vehicle" +
            std::to_string(std::get<1>(info.param));
    });

// A vehicle that does not move stays on the track, ends included, so a run in
// which it is shown never ends by itself.
class KeinAustritt : public ::testing::TestWithParam<TFahrzeugDaten>
{
};

TEST_P(KeinAustritt, LaufEndetNie)
{
    Zustand zustand;
    zustand.Fahrzeug[1] = GetParam();
    zustand.Fahrzeug[2] = GetParam();
    starteLauf(zustand);
    const Erweitert start = Erweitert(GetParam().xNull);
    bool immerAmStart = true;
    const int ende = taktenBisEnde(zustand, {true, true}, 20000, [&](const Zustand &z, const TaktErgebnis &) {
        immerAmStart = immerAmStart && z.Ort[1] == start && z.Ort[2] == start;
    });
    EXPECT_EQ(ende, 0);
    EXPECT_TRUE(zustand.Laeuft);
    EXPECT_TRUE(immerAmStart);
}

INSTANTIATE_TEST_SUITE_P(Stillstand, KeinAustritt,
                         ::testing::Values(gleichfoermig(0, 0, 1), gleichfoermig(0, 0, -1),
                                           gleichfoermig(1000, 0, 1), gleichfoermig(1000, 0, -1),
                                           TFahrzeugDaten{}));

// --- the stop test -------------------------------------------------------

struct StopFall
{
    const char *name;
    Erweitert ort1;
    Erweitert ort2;
    bool endet;
};

std::ostream &operator<<(std::ostream &os, const StopFall &fall)
{
    return os << fall.name;
}

class Stoptest : public ::testing::TestWithParam<StopFall>
{
};

TEST_P(Stoptest, BeideGespeichertenOrteZaehlen)
{
    const StopFall &fall = GetParam();
    Zustand zustand;
    zustand.Laeuft = true;
    zustand.Ort[1] = fall.ort1;
    zustand.Ort[2] = fall.ort2;
    EXPECT_EQ(LaufEnde(zustand), fall.endet);
    EXPECT_EQ(zustand.Laeuft, !fall.endet);
    EXPECT_EQ(zustand.Ort[1], fall.ort1);
    EXPECT_EQ(zustand.Ort[2], fall.ort2);
}

const Erweitert knappUeber1000 = ausBits(0x4008, 0xFA00000000000001u); // the next value above 1000
const Erweitert knappUnter0 = ausBits(0x8000, 1);                      // the next value below 0
const Erweitert negativeNull = ausBits(0x8000, 0);

INSTANTIATE_TEST_SUITE_P(
    Faelle, Stoptest,
    ::testing::Values(StopFall{"both_above", 1001, 1500, true},
                      StopFall{"both_below", -1, bruch(-1, -1), true},
                      StopFall{"one_above_one_below", bruch(2001, -1), bruch(-1, -1), true},
                      // Below double resolution: the test must be in extended precision.
                      StopFall{"just_beyond_both_ends", knappUeber1000, knappUnter0, true},
                      StopFall{"ends_are_on_the_track_1", 1000, -1, false},
                      StopFall{"ends_are_on_the_track_2", -1, 1000, false},
                      StopFall{"negative_zero_is_on_the_track", 1001, negativeNull, false},
                      StopFall{"vehicle_1_on_track", 500, 1500, false},
                      StopFall{"vehicle_2_on_track", -3, 999, false},
                      StopFall{"never_computed_vehicle_2", 1001, 0, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Stoptest, LaeuftBleibtAusWennDerLaufNichtEndet)
{
    Zustand zustand; // Laeuft false, both at 0 m
    EXPECT_FALSE(LaufEnde(zustand));
    EXPECT_FALSE(zustand.Laeuft);
}

// --- runs with two vehicles ----------------------------------------------

class ZweiFahrzeuge : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zustand.Fahrzeug[1] = gleichfoermig(0, 20, 1); // leaves at tick 1001
        zustand.Fahrzeug[2] = gleichfoermig(0, 10, 1); // leaves at tick 2000
        starteLauf(zustand);
    }

    Zustand zustand;
};

TEST_F(ZweiFahrzeuge, LaufEndetErstWennBeideDraussenSind)
{
    std::int32_t letzteZeile1 = 0;
    int takteDraussen = 0;
    const int ende = taktenBisEnde(zustand, {true, true}, 5000, [&](const Zustand &z, const TaktErgebnis &e) {
        if (z.Takt > 1001) {
            // Vehicle 1 keeps moving beyond the ruler's top, row by row.
            EXPECT_TRUE(e.fahrzeug[1].berechnet);
            EXPECT_LT(e.fahrzeug[1].markerZeile, 15);
            EXPECT_LE(e.fahrzeug[1].markerZeile, letzteZeile1);
            ++takteDraussen;
        }
        letzteZeile1 = e.fahrzeug[1].markerZeile;
    });
    EXPECT_EQ(ende, 2000);
    EXPECT_EQ(takteDraussen, 999);
    EXPECT_FALSE(zustand.Laeuft);
    EXPECT_FALSE(aufStrecke(zustand.Ort[1]));
    EXPECT_FALSE(aufStrecke(zustand.Ort[2]));
}

TEST_F(ZweiFahrzeuge, Fahrzeug2Allein_draussen_beendetNichts)
{
    zustand.Fahrzeug[1] = gleichfoermig(0, 10, 1);    // leaves at tick 2000
    zustand.Fahrzeug[2] = gleichfoermig(1000, 10, 1); // leaves at tick 1
    starteLauf(zustand);
    EXPECT_EQ(taktenBisEnde(zustand, {true, true}, 5000), 2000);
}

TEST_F(ZweiFahrzeuge, NaechsterLaufMitFahrzeug1AlleinEndetAnDessenAustritt)
{
    ASSERT_EQ(taktenBisEnde(zustand, {true, true}, 5000), 2000);
    const Erweitert alterOrt2 = zustand.Ort[2];
    starteLauf(zustand); // Ort is not cleared
    EXPECT_EQ(zustand.Ort[2], alterOrt2);
    EXPECT_EQ(taktenBisEnde(zustand, {true, false}, 5000), 1001);
    EXPECT_EQ(zustand.Ort[2], alterOrt2);
}

TEST_F(ZweiFahrzeuge, NieBerechnetesFahrzeug2HaeltDenLaufAm)
{
    const int ende = taktenBisEnde(zustand, {true, false}, 5000);
    EXPECT_EQ(ende, 0);
    EXPECT_TRUE(zustand.Laeuft);
    EXPECT_EQ(zustand.Ort[2], Erweitert(0));
    EXPECT_GT(zustand.Ort[1], Erweitert(4000)); // vehicle 1 went on far beyond the track
}

TEST_F(ZweiFahrzeuge, AbgewaehltesFahrzeugZaehltMitSeinemLetztenOrt)
{
    // Vehicle 2 unchecked at tick 100 (at 50 m): its last position keeps the
    // run going after vehicle 1 has left.
    ASSERT_EQ(taktenBisEnde(zustand, {true, true}, 100), 0);
    const Erweitert ort2 = zustand.Ort[2];
    EXPECT_NEAR(alsDouble(ort2), 50.0, 1e-9);
    EXPECT_EQ(taktenBisEnde(zustand, {true, false}, 3000), 0);
    EXPECT_EQ(zustand.Ort[2], ort2);
    EXPECT_TRUE(zustand.Laeuft);
    // Checked again, it is computed at the current time and ends the run when out.
    const int ende = taktenBisEnde(zustand, {true, true}, 100);
    EXPECT_EQ(ende, 1); // tick 3101: 1550.5 m
    EXPECT_EQ(zustand.Takt, 3101);
}

TEST_F(ZweiFahrzeuge, AbgewaehltesFahrzeugDraussenBeendetDenLauf)
{
    // Vehicle 2 shown until it has left, then unchecked: its stale position
    // still counts as outside.
    zustand.Fahrzeug[2] = gleichfoermig(1000, 10, 1);
    starteLauf(zustand);
    ASSERT_EQ(taktenBisEnde(zustand, {true, true}, 1), 0);
    EXPECT_EQ(taktenBisEnde(zustand, {true, false}, 5000), 1000);
}

// --- what a tick returns ---------------------------------------------------

TEST(Takten, MarkerzeilenUndSegmenteEinesAufsteigendenFahrzeugs)
{
    Zustand zustand;
    zustand.Fahrzeug[1] = gleichfoermig(100, 10, 1);
    zustand.Fahrzeug[2] = gleichfoermig(500, 10, -1);
    starteLauf(zustand);
    ASSERT_EQ(StartZeile(hoeheEntwurf, 100), 504);
    ASSERT_EQ(zustand.LetzteY[1], 509);
    zustand.LetzteY[2] = 123;
    zustand.Ort[2] = bruch(3109, -2); // 777.25

    struct Erwartet
    {
        std::int32_t zeile;
        Segment segment;
    };
    const Erwartet erwartet[] = {
        {503, {30, 509, 31, 508}}, {503, {31, 508, 32, 508}}, {503, {32, 508, 33, 508}},
        {503, {33, 508, 34, 508}}, {502, {34, 508, 35, 507}},
    };
    int n = 0;
    for (const Erwartet &e : erwartet) {
        ++n;
        const TaktErgebnis ergebnis = Takten(zustand, {true, false}, hoeheEntwurf);
        const FahrzeugSchritt &s = ergebnis.fahrzeug[1];
        SCOPED_TRACE(n);
        EXPECT_TRUE(s.berechnet);
        EXPECT_EQ(s.markerZeile, e.zeile);
        EXPECT_EQ(s.segment.x1, e.segment.x1);
        EXPECT_EQ(s.segment.y1, e.segment.y1);
        EXPECT_EQ(s.segment.x2, e.segment.x2);
        EXPECT_EQ(s.segment.y2, e.segment.y2);
        EXPECT_EQ(zustand.LetzteY[1], e.segment.y2);
        EXPECT_EQ(zustand.Ort[1], bruch(200 + n, -1)); // 100 + 0.5 n
        EXPECT_FALSE(ergebnis.laufEnde);
        // The unshown vehicle is neither computed nor drawn.
        EXPECT_FALSE(ergebnis.fahrzeug[2].berechnet);
        EXPECT_EQ(zustand.LetzteY[2], 123);
        EXPECT_EQ(zustand.Ort[2], bruch(3109, -2));
    }
}

TEST(Takten, WiederGewaehltesFahrzeugSetztAnSeinemLetztenSpurpunktAn)
{
    Zustand zustand;
    zustand.Fahrzeug[1] = gleichfoermig(100, 10, 1);
    zustand.Fahrzeug[2] = gleichfoermig(0, 200, 1);
    starteLauf(zustand);
    for (int n = 0; n < 3; ++n)
        Takten(zustand, {true, true}, hoeheEntwurf);
    const std::int32_t letzteY2 = zustand.LetzteY[2];
    for (int n = 0; n < 3; ++n)
        Takten(zustand, {true, false}, hoeheEntwurf);
    EXPECT_EQ(zustand.LetzteY[2], letzteY2);

    const TaktErgebnis ergebnis = Takten(zustand, {true, true}, hoeheEntwurf);
    const FahrzeugSchritt &s = ergebnis.fahrzeug[2];
    ASSERT_TRUE(s.berechnet);
    // Computed at the current time, 0.35 s.
    EXPECT_LE(std::fabs(alsDouble(zustand.Ort[2] - Erweitert(70))), 1e-15);
    EXPECT_EQ(s.markerZeile, 520);
    EXPECT_EQ(s.segment.x1, 36); // column of tick 7, the gap stays empty
    EXPECT_EQ(s.segment.y1, letzteY2);
    EXPECT_EQ(s.segment.x2, 37);
    EXPECT_EQ(s.segment.y2, s.markerZeile + 5);
}

TEST(Takten, OhneGezeigteFahrzeugeLaeuftNurDieUhr)
{
    Zustand zustand;
    zustand.Fahrzeug[1] = gleichfoermig(100, 10, 1);
    starteLauf(zustand);
    const TaktErgebnis ergebnis = Takten(zustand, {false, false}, hoeheEntwurf);
    EXPECT_EQ(zustand.Takt, 1);
    EXPECT_FALSE(ergebnis.fahrzeug[1].berechnet);
    EXPECT_FALSE(ergebnis.fahrzeug[2].berechnet);
    EXPECT_EQ(zustand.Ort[1], Erweitert(0));
    EXPECT_EQ(zustand.LetzteY[1], 509);
    EXPECT_FALSE(ergebnis.laufEnde);
}

} // namespace
