// SPDX-License-Identifier: GPL-3.0-or-later
// Runs with records at the ends of the int32 range: rows saturate, nothing
// overflows, and 300,000 ticks through the real handler stay cheap.
#include "MainFixture.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include <QCoreApplication>

#include "motion/Skalen.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/Control.h"
#include "support/Zahlen.h"

namespace {

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr int Takte = 300000;

TFahrzeugDaten alle(std::int32_t wert)
{
    return {wert, wert, wert, wert, true};
}

struct Extrem
{
    const char *name;
    TFahrzeugDaten eins, zwei;
    bool kreuzt; // vehicle 1 jumps across the whole picture at the first tick
};

class ExtremeRunTest : public MainFixture, public ::testing::WithParamInterface<Extrem>
{
};

bool gesaettigt(const platform::Control &marker, std::int32_t letzteY)
{
    return std::abs(marker.top()) <= zeilenGrenze && letzteY == marker.top() + 5 &&
        std::abs(marker.widget()->y()) <= platform::Control::safeCoordinate;
}

TEST_P(ExtremeRunTest, TicksStaySaturatedCheapAndHarmless)
{
    const Extrem &f = GetParam();
    setzeEntwurfsgroesse();
    setzeFahrzeug(1, f.eins);
    setzeFahrzeug(2, f.zwei);
    setzeGezeigt(true, true);
    starte();
    ASSERT_TRUE(gesaettigt(mainform.Auto1, zustand.LetzteY[1]));
    ASSERT_TRUE(gesaettigt(mainform.Auto2, zustand.LetzteY[2]));

    mainform.Timer1Timer();
    if (f.kreuzt) {
        // From row −2^29 to 2^29 in one column: every row of the picture is
        // crossed, in column 30 or 31, and only the visible part costs.
        for (int y = 0; y < mainform.IGraph.height(); ++y) {
            const bool rot =
                graphPixel(30, y) == platform::colors::red || graphPixel(31, y) == platform::colors::red;
            ASSERT_TRUE(rot) << "row " << y;
        }
    }
    const QImage nachErstem = mainform.IGraph.canvas().image().copy();

    for (int n = 2; n <= Takte; ++n) {
        mainform.Timer1Timer();
        if (!gesaettigt(mainform.Auto1, zustand.LetzteY[1]) ||
            !gesaettigt(mainform.Auto2, zustand.LetzteY[2]) || !endlich(zustand.Ort[1]) ||
            !endlich(zustand.Ort[2])) {
            FAIL() << "tick " << n << ": rows " << mainform.Auto1.top() << ", " << mainform.Auto2.top();
        }
        // What the window would repaint meanwhile.
        if (n % 1000 == 0)
            QCoreApplication::processEvents();
    }
    EXPECT_EQ(zustand.Takt, Takte);
    EXPECT_FALSE(zustand.Laeuft);
    EXPECT_FALSE(mainform.Timer1.enabled());
    // Far beyond the picture from the first tick on: nothing more is drawn.
    EXPECT_TRUE(mainform.IGraph.canvas().image() == nachErstem);
    for (const platform::Shape *marker : {&mainform.Auto1, &mainform.Auto2})
        EXPECT_EQ(std::abs(marker->top()), zeilenGrenze);
}

INSTANTIATE_TEST_SUITE_P(
    Records, ExtremeRunTest,
    ::testing::Values(Extrem{"AllMax", alle(Max), alle(Max), false},
                      Extrem{"AllMinusMax", alle(-Max), alle(-Max), false},
                      Extrem{"AllMin", alle(Min), alle(Min), false},
                      Extrem{"MaxAndMin", alle(Max), alle(Min), false},
                      // Start at +2^31−1 m, pushed down by the huge direction.
                      Extrem{"AcrossThePicture", {Max, Max, Max, -Max, true}, alle(Max), true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
