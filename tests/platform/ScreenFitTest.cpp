// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ScreenFit.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/Form.h"
#include "support/WaitUntil.h"

namespace {

// Checks how a frame is fitted onto a screen's available area, first as plain rectangle arithmetic
// and then through a real form. The table of frames and expected results feeds the parameterized
// test, which needs no window. The form test shows a dialog twice, once hanging off the screen and
// once wholly on it, and reads back the bounds it ended up with.
struct FitCase
{
    const char *name;
    QRect frame;
    QRect fitted; // on an available area of 800 x 600 at (0, 24)
};

class ScreenFit : public ::testing::TestWithParam<FitCase>
{
};

TEST_P(ScreenFit, MovesTheFrameWhollyOntoTheAreaKeepingItsSizeWhereItFits)
{
    // The area reaches from x 0 to 800 and from y 24 to 624, so {376, 274, 528, 476} moves left to
    // 800 - 528 = 272 and up to 624 - 476 = 148.
    EXPECT_EQ(platform::fitOnScreen(GetParam().frame, QRect(0, 24, 800, 600)), GetParam().fitted);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ScreenFit,
    ::testing::Values(FitCase{"OnTheAreaStays", {100, 80, 528, 476}, {100, 80, 528, 476}},
                      FitCase{"FillingTheAreaStays", {0, 24, 800, 600}, {0, 24, 800, 600}},
                      FitCase{"PastTheRightAndBottom", {376, 274, 528, 476}, {272, 148, 528, 476}},
                      FitCase{"AboveAndLeftOfIt", {-50, 0, 528, 476}, {0, 24, 528, 476}},
                      FitCase{"FarAway", {5000, -9000, 300, 200}, {500, 24, 300, 200}},
                      FitCase{"TallerThanTheArea", {100, 300, 300, 700}, {100, 24, 300, 600}},
                      FitCase{"LargerThanTheArea", {10, 10, 1280, 1024}, {0, 24, 800, 600}}),
    [](const ::testing::TestParamInfo<FitCase> &info) { return std::string(info.param.name); });

// Offscreen, a form shown partly off its screen comes onto it; one placed on
// the screen by its user stays where it is.
TEST(FormOnScreen, ShownPartlyOffTheScreenItComesWhollyOntoIt)
{
    platform::Form main; // the first form is the main form
    platform::Form dialog;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The area must be larger than the dialog in both directions, or fitting would shrink it and
    // the size check below would fail.
    ASSERT_GT(area.width(), 300);
    ASSERT_GT(area.height(), 200);

    // QRect's right() and bottom() are the last column and row inside, so only 101 of 300 columns
    // and 51 of 200 rows start on the area.
    dialog.setBounds(area.right() - 100, area.bottom() - 50, 300, 200);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.window(), testkit::patienceMs));
    const QRect fitted(dialog.left(), dialog.top(), dialog.width(), dialog.height());
    EXPECT_EQ(fitted.size(), QSize(300, 200));
    EXPECT_TRUE(area.contains(fitted)) << fitted.x() << " " << fitted.y();

    dialog.hide();
    const QRect own(area.left() + 10, area.top() + 20, 300, 200);
    dialog.setBounds(own.left(), own.top(), own.width(), own.height());
    dialog.show();
    EXPECT_EQ(QRect(dialog.left(), dialog.top(), dialog.width(), dialog.height()), own);
}

} // namespace
