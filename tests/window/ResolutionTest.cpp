// SPDX-License-Identifier: GPL-3.0-or-later
// The program at the resolution the desktop sets: the main window grows with
// it, its title card centred, one pixel of each drawing surface one screen
// pixel; the dialog looks alike at every resolution. A scale factor the user
// sets enlarges the whole program.
#include "Desktop.h"
#include "WindowPicture.h"

#include <QImage>
#include <QMainWindow>

#include <gtest/gtest.h>

#include "platform/Colors.h"
#include "support/Pixels.h"

namespace {

// The strip's designed width at 120 ppi, in proportion to the resolution.
void expectStripFollowsTheResolution(const TMainform &m)
{
    const int breite = m.PAutos.widget()->width();
    if (desktop::ppi() == 120) {
        EXPECT_EQ(breite, 130);
        return;
    }
    const double erwartet = 130.0 * desktop::ppi() / 120.0;
    EXPECT_GT(breite, 0.85 * erwartet) << "the track strip does not grow with the resolution";
    EXPECT_LT(breite, 1.15 * erwartet) << "the track strip does not shrink with the resolution";
}

TEST(Resolution, TheTitleCardIsCentredAtStart)
{
    desktop::Programm p;
    ASSERT_TRUE(p.maximiert());
    ASSERT_TRUE(testkit::waitUntil([&] { return p.main().Timer2.interval() == 3000; }));
    windowpicture::expectStart(p.main());
    if (desktop::ppi() == 120) {
        EXPECT_EQ(p.main().Panel1.widget()->size(), QSize(431, 246));
    }
}

TEST(Resolution, AfterConfirmingOnePixelOfEachSurfaceIsOneScreenPixel)
{
    desktop::Programm p;
    ASSERT_TRUE(p.maximiert());
    p.main().ndern1.click();
    p.dialog().BfertigClick();
    // The card slides away, as three seconds after the start.
    p.main().Timer2Timer();
    p.main().Timer2Timer();
    ASSERT_EQ(p.main().window()->devicePixelRatio(), 1.0);
    windowpicture::expectConfirmed(p.main());
    expectStripFollowsTheResolution(p.main());
    if (desktop::ppi() == 120) {
        // The markers' circles of 25 and 24 px.
        const QImage b = testkit::grabbed(p.main().window());
        const QRect s = testkit::inWindow(p.main().IAutos.widget());
        EXPECT_EQ(testkit::box(b, s, platform::colors::red).size(), QSize(25, 25));
        EXPECT_EQ(testkit::box(b, s, platform::colors::blue).size(), QSize(24, 24));
    }
}

// The dialog's controls, from its header to its button, pixel for pixel as
// at 96 ppi, whose run keeps its picture for the later ones. Above them the
// window manager's title bar and the menu bar follow the desktop's font.
TEST(Resolution, TheDialogsControlsLookAsAt96Ppi)
{
    desktop::Programm p;
    ASSERT_TRUE(p.maximiert());
    p.main().ndern1.click();
    TDataForm &d = p.dialog();
    desktop::settledFrame(d.window());
    const QRect kopf = testkit::inWindow(d.LHeader.widget());
    const QRect knopf = testkit::inWindow(d.Bfertig.widget());
    const QImage bild = testkit::grabbed(d.window())
                            .copy(0, kopf.top(), d.window()->width(), knopf.bottom() + 1 - kopf.top());
    const QString vorlage = desktop::folder().filePath("dialog-96.png");
    if (desktop::ppi() == 96) {
        ASSERT_TRUE(bild.save(vorlage));
        return;
    }
    const QImage bei96 = QImage(vorlage).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(bei96.isNull()) << "no picture of the dialog at 96 ppi: run 96 first";
    ASSERT_EQ(bild.size(), bei96.size());
    int anders = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            anders += testkit::at(bild, x, y) != testkit::at(bei96, x, y);
    EXPECT_EQ(anders, 0) << "pixels differ from the dialog at 96 ppi";
}

TEST(ScaleFactor, EnlargesTheWholeProgram)
{
    ASSERT_EQ(desktop::userScale(), 2.0);
    desktop::Programm p;
    ASSERT_TRUE(p.maximiert());
    p.main().ndern1.click();
    p.dialog().BfertigClick();
    const QImage streifen = testkit::grabbed(p.main().PAutos.widget());
    EXPECT_EQ(streifen.width(), 2 * p.main().PAutos.widget()->width());
    // In the program's own pixels the strip is as at 96 ppi.
    expectStripFollowsTheResolution(p.main());
    const QImage dialog = testkit::grabbed(p.dialog().hostWidget());
    EXPECT_EQ(dialog.size(), 2 * p.dialog().hostWidget()->size());
}

} // namespace
