// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as the user sees it at each stage of the keyboard lesson,
// read back from its own picture.
#include "MainFixture.h"
#include "WindowPicture.h"

#include "support/WaitUntil.h"

namespace {

class WindowPictureTest : public MainFixture
{
protected:
    void SetUp() override { setzeEntwurfsgroesse(); }

    // The vehicle of the keyboard lesson: 100 m, 10 m/s up; vehicle 2 never
    // entered, standing at 0 m. The card has slid away.
    void bestaetige()
    {
        mainform.Timer2Timer();
        mainform.Timer2Timer();
        mainform.ndern1Click();
        bestaetigeGleichfoermig(100, 10, 0);
        ASSERT_FALSE(dialog.visible());
    }
};

TEST_F(WindowPictureTest, AtStartTheStripIsButtonFaceAndTheCardIsCentredOnTheWhiteDiagram)
{
    mainform.Timer2.setEnabled(true);
    ASSERT_TRUE(testkit::waitUntil([this] { return mainform.Timer2.interval() == 3000; }));
    windowpicture::expectStart(mainform);
}

TEST_F(WindowPictureTest, ConfirmDrawsTheRulerTheThinAxesTheDottedGridAndTheMarkers)
{
    bestaetige();
    windowpicture::expectConfirmed(mainform);
}

TEST_F(WindowPictureTest, RunDrawsTheCurvesFromTheAxisAndMovesTheRedMarkerUp)
{
    bestaetige();
    const int vorher = windowpicture::redMarker(mainform).top();
    starte();
    takte(40);
    windowpicture::expectRunning(mainform, vorher);
}

} // namespace
