// SPDX-License-Identifier: GPL-3.0-or-later
// The drawing surfaces made while the window was small grow when the window
// is enlarged and a whole picture is drawn again; a tick never grows them.
#include "MainFixture.h"

#include "platform/Colors.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"

namespace {

using platform::colors::buttonFace;
using platform::colors::red;

class SurfaceGrowthTest : public MainFixture
{
protected:
    // The first confirm, with vehicle 1 at 100 m, 10 m/s upwards, and only it shown.
    void ersteBestaetigung()
    {
        setzeGezeigt(true, false);
        mainform.ndern1.click();
        ASSERT_TRUE(dialog.visible());
        bestaetigeGleichfoermig(100, 10, 0);
        ASSERT_FALSE(dialog.visible());
    }
};

TEST_F(SurfaceGrowthTest, FirstConfirmInASmallWindowThenEnlargedDrawsIntoTheWholeDiagram)
{
    setzeBildgroesse(400, 300);
    ersteBestaetigung();
    ASSERT_EQ(mainform.IGraph.canvas().size(), QSize(400, 300));
    const int streifenBreite = mainform.IAutos.width();
    ASSERT_EQ(mainform.IAutos.canvas().size(), QSize(streifenBreite, 300));

    setzeEntwurfsgroesse();
    starte();
    ASSERT_EQ(mainform.IGraph.canvas().size(), QSize(624, 593));
    // The time axis of the large diagram, and the first segment of the worked
    // run from (30, 509), both below the old surface.
    EXPECT_EQ(graphPixel(600, 563), platform::colors::black);
    EXPECT_EQ(zustand.LetzteY[1], 509);
    takte(1);
    EXPECT_EQ(graphPixel(30, 509), red);

    // Opening the dialog clears the whole strip, its new lower part too.
    mainform.ndern1.click();
    const platform::Canvas &streifen = mainform.IAutos.canvas();
    ASSERT_EQ(streifen.size(), QSize(streifenBreite, 593));
    EXPECT_EQ(streifen.pixel(streifenBreite / 2 - 3, 450), buttonFace().rgb());
}

TEST_F(SurfaceGrowthTest, TicksOfARunNeverGrowTheSurface)
{
    setzeBildgroesse(400, 300);
    ersteBestaetigung();
    starte();
    setzeEntwurfsgroesse();
    takte(5);
    EXPECT_EQ(zustand.Takt, 5);
    EXPECT_EQ(mainform.IGraph.canvas().size(), QSize(400, 300));
    EXPECT_EQ(mainform.IAutos.canvas().size(), QSize(mainform.IAutos.canvas().size().width(), 300));
}

} // namespace
