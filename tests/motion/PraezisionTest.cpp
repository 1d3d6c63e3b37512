// SPDX-License-Identifier: GPL-3.0-or-later
#include "Laeufe.h"
#include "motion/Praezision.h"

#include <ostream>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct PraezisionFall
{
    const char *name;
    TFahrzeugDaten fahrzeug;
};

std::ostream &operator<<(std::ostream &os, const PraezisionFall &fall)
{
    return os << fall.name;
}

// Every position of a run of vehicle 1 until it leaves the track, as bits;
// vorDemTakt runs before each tick.
template <typename Vorher>
std::vector<Bitmuster> orteBisEnde(const TFahrzeugDaten &fahrzeug, Vorher &&vorDemTakt)
{
    Zustand zustand;
    zustand.Fahrzeug[1] = fahrzeug;
    zustand.Ort[2] = 2001; // off the track, not shown
    starteLauf(zustand);
    std::vector<Bitmuster> orte;
    for (int n = 0; n < 5000 && zustand.Laeuft; ++n) {
        vorDemTakt();
        Takten(zustand, {true, false}, hoeheEntwurf);
        orte.push_back(bitsVon(zustand.Ort[1]));
    }
    return orte;
}

class Praezision : public ::testing::TestWithParam<PraezisionFall>
{
};

#if defined(VANTRELLO_X87_NATIV)

// A DLL or a thread started by Windows may leave the x87 at 53 bits; the
// motion model computes with 64 whatever it finds, and leaves the setting
// as it found it.
TEST_P(Praezision, DieselbenOrteBei53BitVorJedemTakt)
{
    const std::uint16_t beimStart = x87Steuerwort();
    const std::vector<Bitmuster> erwartet = orteBisEnde(GetParam().fahrzeug, [] {});
    constexpr std::uint16_t bits53 = 0x027F;
    bool zurueckgegeben = true;
    std::uint16_t gesetzt = 0;
    const std::vector<Bitmuster> bei53 = orteBisEnde(GetParam().fahrzeug, [&] {
        if (gesetzt != 0 && x87Steuerwort() != gesetzt)
            zurueckgegeben = false;
        setzeX87Steuerwort(bits53);
        gesetzt = x87Steuerwort();
    });
    setzeX87Steuerwort(beimStart);

    EXPECT_EQ(gesetzt, bits53);
    EXPECT_TRUE(zurueckgegeben) << "a tick left another control word behind";
    ASSERT_EQ(bei53.size(), erwartet.size()) << "the run ends at another tick";
    EXPECT_TRUE(bei53 == erwartet);
}

#else

TEST_P(Praezision, DieselbenOrteBei53BitVorJedemTakt)
{
    GTEST_SKIP() << "the software extended type does not use the x87";
}

#endif

INSTANTIATE_TEST_SUITE_P(Laeufe, Praezision,
                         ::testing::Values(PraezisionFall{"up_10_from_0", {0, 10, 0, 1, false}},
                                           PraezisionFall{"down_7_from_1000", {1000, 7, 0, -1, false}},
                                           PraezisionFall{"accelerated_3_up", {0, 3, 7, 1, true}}),
                         ::testing::PrintToStringParamName());

} // namespace
