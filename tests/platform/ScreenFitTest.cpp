// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ScreenFit.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

#include "platform/Form.h"
#include "support/WaitUntil.h"

// Frames read as "left top width height" in a failure.
static void PrintTo(const QRect &r, std::ostream *os)
{
    *os << r.left() << ' ' << r.top() << ' ' << r.width() << ' ' << r.height();
}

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

struct CentreCase
{
    const char *name;
    QSize screen;
    QRect place; // of a 528 x 476 frame
};

void PrintTo(const CentreCase &c, std::ostream *os)
{
    *os << c.name;
}

class Centring : public ::testing::TestWithParam<CentreCase>
{
};

TEST_P(Centring, CentresTheFrameButNeverAboveOrLeftOfTheScreen)
{
    EXPECT_EQ(platform::centredOnScreen(QSize(528, 476), GetParam().screen), GetParam().place);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, Centring,
    ::testing::Values(CentreCase{"Large", {1280, 1024}, {376, 274, 528, 476}},
                      CentreCase{"OddMarginRoundsDown", {1281, 1025}, {376, 274, 528, 476}},
                      CentreCase{"AsLargeAsTheFrame", {528, 476}, {0, 0, 528, 476}},
                      CentreCase{"NarrowerThanTheFrame", {400, 600}, {0, 62, 528, 476}},
                      CentreCase{"LowerThanTheFrame", {800, 400}, {136, 0, 528, 476}},
                      CentreCase{"SmallerThanTheFrame", {320, 240}, {0, 0, 528, 476}}),
    [](const ::testing::TestParamInfo<CentreCase> &info) { return std::string(info.param.name); });

// One window's frame through a row of available areas: at each step its user
// may first put it elsewhere, then the area changes and the window has the
// frame named.
struct AreaStep
{
    QRect available;
    QRect frame;
    QRect putByUser = {};
};

struct GrowCase
{
    const char *name;
    std::vector<AreaStep> steps;
};

void PrintTo(const GrowCase &c, std::ostream *os)
{
    *os << c.name;
}

class ScreenGrows : public ::testing::TestWithParam<GrowCase>
{
};

const QRect large(0, 0, 1280, 1024);
const QRect small(0, 0, 600, 400);
const QRect medium(0, 24, 800, 576);
const QRect dialog(376, 274, 528, 476); // its own frame, centred on the large screen
const QRect dialogOnSmall(72, 0, 528, 400);
const QRect dialogOnMedium(272, 124, 528, 476);

TEST_P(ScreenGrows, AWindowFittedToASmallAreaGetsItsOwnFrameBackOnALargeOne)
{
    platform::ScreenFit fit;
    QRect current = dialog;
    for (const AreaStep &step : GetParam().steps) {
        if (!step.putByUser.isNull())
            current = step.putByUser;
        current = fit.frameOn(current, step.available);
        EXPECT_EQ(current, step.frame) << "on " << ::testing::PrintToString(step.available);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Areas, ScreenGrows,
    ::testing::Values(
        GrowCase{"SmallLargeSmallLarge",
                 {{small, dialogOnSmall}, {large, dialog}, {small, dialogOnSmall}, {large, dialog}}},
        GrowCase{"SmallerAndSmallerThenLarge",
                 {{medium, dialogOnMedium}, {small, dialogOnSmall}, {large, dialog}}},
        GrowCase{"JustLargeEnough", {{small, dialogOnSmall}, {QRect(0, 0, 904, 750), dialog}}},
        GrowCase{"StillTooSmallKeepsItFitted",
                 {{small, dialogOnSmall}, {medium, dialogOnMedium}, {large, dialog}}},
        GrowCase{"NeverTooSmallStaysPut",
                 {{large, dialog}, {QRect(0, 0, 904, 750), dialog}, {large, dialog}}},
        GrowCase{"NoAreaChangesNothing",
                 {{QRect(), dialog}, {small, dialogOnSmall}, {QRect(), dialogOnSmall}, {large, dialog}}},
        // Moved by its user while fitted: its place is the user's, its size its own.
        GrowCase{"MovedWhileFittedKeepsTheUsersPlace",
                 {{small, dialogOnSmall},
                  {small, {20, 0, 528, 400}, {20, 0, 528, 400}},
                  {large, {20, 0, 528, 476}}}},
        // Resized by its user: that frame is its own from then on.
        GrowCase{"ResizedWhileFittedKeepsTheUsersFrame",
                 {{small, dialogOnSmall},
                  {small, {50, 10, 400, 300}, {50, 10, 400, 300}},
                  {large, {50, 10, 400, 300}}}},
        // Put on the large area by its user after it had grown back.
        GrowCase{"MovedAfterGrowingIsTheUsersFrame",
                 {{small, dialogOnSmall},
                  {large, dialog},
                  {large, {700, 500, 528, 476}, {700, 500, 528, 476}},
                  {small, dialogOnSmall},
                  {large, {700, 500, 528, 476}}}}),
    [](const ::testing::TestParamInfo<GrowCase> &info) { return std::string(info.param.name); });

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
