// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Control.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPalette>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/Fonts.h"
#include "platform/Label.h"
#include "platform/Panel.h"
#include "platform/Shape.h"
#include "support/Host.h"
#include "support/PaintSpy.h"

namespace {

// A window in a colour no control paints, whose align area leaves a margin.
struct Host : testkit::Host
{
    // Pixels outside the 766 × 605 area belong to no aligned child. Tests that need other room
    // call setArea again before they create their controls.
    Host() : testkit::Host(QRect(50, 50, 800, 700), QColor(255, 0, 255)) { setArea(QRect(0, 0, 766, 605)); }
};

using platform::Control;
using platform::Label;
using platform::Panel;
using platform::Shape;
using Align = Control::Align;
using Bevel = Panel::Bevel;

// Reads the bounds the control itself reports, not those of its widget. The two can differ:
// far-off coordinates are clamped for the widget, and some tests move the widget directly. Tests
// that care about both compare widget()->geometry() separately.
QRect boundsOf(const Control &c)
{
    return QRect(c.left(), c.top(), c.width(), c.height());
}

// Hands over all four values in one call, so the control never passes through a state with a new
// position and an old size.
void setBounds(Control &c, QRect r)
{
    c.setBounds(r.x(), r.y(), r.width(), r.height());
}

// ---------------------------------------------------------------- mulDiv

struct MulDivCase
{
    // The expected value of a · m / d. A zero divisor is not in the table, so nothing here settles
    // what it gives.
    int a, m, d, expected;
};

// GoogleTest finds PrintTo by argument-dependent lookup and uses it to name the parameter in its
// messages. Without it, a plain struct would be shown as raw bytes.
void PrintTo(const MulDivCase &c, std::ostream *os)
{
    *os << c.a << " times " << c.m << " over " << c.d;
}

class MulDivTest : public ::testing::TestWithParam<MulDivCase>
{
};

TEST_P(MulDivTest, RoundsHalfAwayFromZeroIn64Bits)
{
    const MulDivCase c = GetParam();
    // Halves go away from zero: 5 · 1 / 2 = 2.5 gives 3, and -2.5 gives -3. Other fractions go to
    // the nearest integer: 7 · 13 / 16 = 5.69 gives 6, 14 · 96 / 120 = 11.2 gives 11. A result
    // outside int saturates, so 2000000000 · 3 / 2 gives INT_MAX rather than wrapping.
    EXPECT_EQ(platform::mulDiv(c.a, c.m, c.d), c.expected) << c.a << "*" << c.m << "/" << c.d;
}

INSTANTIATE_TEST_SUITE_P(
    Table, MulDivTest,
    ::testing::Values(MulDivCase{10, 3, 2, 15}, MulDivCase{5, 1, 2, 3}, MulDivCase{-5, 1, 2, -3},
                      MulDivCase{5, -1, 2, -3}, MulDivCase{-5, 1, -2, 3}, MulDivCase{1, 1, 2, 1},
                      MulDivCase{3, 1, 2, 2}, MulDivCase{1, 1, 4, 0}, MulDivCase{-1, 1, 4, 0},
                      MulDivCase{7, 13, 16, 6}, MulDivCase{14, 96, 120, 11}, MulDivCase{35, 13, 16, 28},
                      MulDivCase{1000000000, 1000, 1000, 1000000000},
                      MulDivCase{INT_MAX, INT_MAX, INT_MAX, INT_MAX}, MulDivCase{INT_MIN, 1, 1, INT_MIN},
                      MulDivCase{2000000000, 3, 2, INT_MAX}, MulDivCase{-2000000000, 3, 2, INT_MIN}));

// ------------------------------------------------------ same value, no call

struct SameValueCase
{
    const char *name;
    // Has to set a value the label already holds when the test calls it. The values in the table
    // therefore repeat the bounds and the alignment given at the start of the test body.
    std::function<void(Label &)> set;
};

void PrintTo(const SameValueCase &c, std::ostream *os)
{
    *os << c.name;
}

class SameValueTest : public ::testing::TestWithParam<SameValueCase>
{
};

// The widget is moved and hidden behind the control's back: a setter that
// "does nothing" must leave it exactly so.
TEST_P(SameValueTest, LeavesTheWidgetUntouched)
{
    Host host;
    Label label(host);
    label.setBounds(10, 20, 30, 40);
    label.setAlign(Align::None);
    // From here on control and widget disagree: the control still holds 10, 20, 30, 40 and
    // visible, the widget is elsewhere and hidden. A setter that compared with the widget instead
    // of the control's own value would see a change and act on it.
    label.widget()->setGeometry(1, 2, 3, 4);
    label.widget()->hide();

    GetParam().set(label);

    EXPECT_EQ(label.widget()->geometry(), QRect(1, 2, 3, 4));
    EXPECT_TRUE(label.widget()->isHidden());
    EXPECT_EQ(boundsOf(label), QRect(10, 20, 30, 40));

    // One changed coordinate pushes the whole rectangle: the widget gets back its left, width and
    // height as well, although only the top was set.
    label.setTop(21); // a real change places the widget again
    EXPECT_EQ(label.widget()->geometry(), QRect(10, 21, 30, 40));
}

// The "visible" row relies on a new label counting as visible by its own flag, even though its
// widget has been hidden directly.
INSTANTIATE_TEST_SUITE_P(Setters, SameValueTest,
                         ::testing::Values(SameValueCase{"left", [](Label &l) { l.setLeft(10); }},
                                           SameValueCase{"top", [](Label &l) { l.setTop(20); }},
                                           SameValueCase{"width", [](Label &l) { l.setWidth(30); }},
                                           SameValueCase{"height", [](Label &l) { l.setHeight(40); }},
                                           SameValueCase{"bounds",
                                                         [](Label &l) { l.setBounds(10, 20, 30, 40); }},
                                           SameValueCase{"visible", [](Label &l) { l.setVisible(true); }},
                                           SameValueCase{"align", [](Label &l) { l.setAlign(Align::None); }}),
                         [](const auto &info) { return std::string(info.param.name); });

// The same rule one level up: a setter given the current value must not make the parent lay out
// its children either. The stale width of the label shows whether a layout took place.
TEST(SameValue, DoesNotLayTheParentOutAgain)
{
    Host host;
    host.setArea(QRect(0, 0, 200, 100));
    Label top(host);
    // The width of 10 is a throwaway, since top alignment replaces it with the 200 of the area.
    // The height of 30 is kept.
    top.setBounds(0, 0, 10, 30);
    top.setAlign(Align::Top);
    ASSERT_EQ(boundsOf(top), QRect(0, 0, 200, 30));

    // The area changes without a new layout; only a real change may bring it.
    host.setArea(QRect(0, 0, 300, 100));
    // If one of these three calls caused a layout, the label would take the new width of 300 and
    // the check below would fail.
    top.setHeight(30);
    top.setAlign(Align::Top);
    top.setVisible(true);
    EXPECT_EQ(boundsOf(top), QRect(0, 0, 200, 30));

    // The first real change lays the parent out, and the label picks up the area set earlier: 300
    // wide along with its new height of 31.
    top.setHeight(31);
    EXPECT_EQ(boundsOf(top), QRect(0, 0, 300, 31));
}

// --------------------------------------------------- far-off coordinates

class FarCoordinateTest : public ::testing::TestWithParam<int>
{
};

// A control remembers exactly what it was given, while its widget gets a clamped copy. Code that
// computes with positions can thus run far off screen without losing anything, and the widget is
// never placed beyond ±safeCoordinate.
TEST_P(FarCoordinateTest, ReadsBackExactlyWhileTheWidgetStaysInSafeRange)
{
    Host host;
    // The window is shown first, so the extreme values reach widgets that are really on screen.
    host.showExposed();
    Panel panel(host);
    Shape shape(host);
    panel.setBounds(0, 0, 40, 30);
    shape.setBounds(0, 0, 25, 25);
    const int v = GetParam();
    // A value within the limit, such as 593, passes unchanged, so control and widget then agree.
    const int safe = std::clamp(v, -Control::safeCoordinate, Control::safeCoordinate);
    for (Control *c : std::vector<Control *>{&panel, &shape}) {
        c->setTop(v);
        c->setLeft(v);
        EXPECT_EQ(c->top(), v);
        EXPECT_EQ(c->left(), v);
        EXPECT_EQ(c->widget()->y(), safe);
        EXPECT_EQ(c->widget()->x(), safe);
    }
    // Sizes have a lower limit of 0 for the widget instead of -safeCoordinate. With v = -30001 the
    // control reports a height of -30001 and the widget has a height of 0.
    panel.setHeight(v);
    EXPECT_EQ(panel.height(), v);
    EXPECT_EQ(panel.widget()->height(), std::clamp(v, 0, Control::safeCoordinate));
    // Lets the queued move, resize and paint events run while both controls are still at their
    // extreme positions.
    QCoreApplication::processEvents();
}

INSTANTIATE_TEST_SUITE_P(Rows, FarCoordinateTest,
                         ::testing::Values(1000000000, -1000000000, INT_MAX, INT_MIN, 30000, 30001, -30001,
                                           593));

// -------------------------------------------------------------- alignment

struct AlignChild
{
    Align align;
    // Only part of this survives alignment: top and bottom keep the height, left and right the
    // width, client neither. With Align::None all of it stays.
    QRect initial;
    QRect expected;
    // Defaults to true so that table rows need to name it only for hidden children.
    bool visible = true;
};

struct AlignCase
{
    const char *name;
    QSize panel;
    Bevel outer;
    Bevel inner;
    // Each bevel that is not None takes this width from all four sides. Two bevels of 3 leave an
    // inset of 6, so a 636 × 605 panel offers 624 × 593 to its children.
    int bevelWidth;
    std::vector<AlignChild> children;
};

void PrintTo(const AlignCase &c, std::ostream *os)
{
    *os << c.name;
}

class AlignTest : public ::testing::TestWithParam<AlignCase>
{
};

TEST_P(AlignTest, LaysOutLikeTheDesign)
{
    const AlignCase &c = GetParam();
    Host host;
    Panel panel(host);
    panel.setBevelOuter(c.outer);
    panel.setBevelInner(c.inner);
    panel.setBevelWidth(c.bevelWidth);
    panel.setBounds(0, 0, c.panel.width(), c.panel.height());
    // The labels are held by pointer, so growing the vector moves the pointers and not the
    // controls. Being declared after the panel, they are also destroyed before it.
    std::vector<std::unique_ptr<Label>> labels;
    for (const AlignChild &child : c.children) {
        labels.push_back(std::make_unique<Label>(panel));
        Label &l = *labels.back();
        // Bounds and visibility come before the alignment. A hidden child is then never aligned
        // while visible, and its initial bounds can be expected back unchanged.
        setBounds(l, child.initial);
        l.setVisible(child.visible);
        l.setAlign(child.align);
    }
    // Checked after the last child exists, because a later child may still move an earlier one. In
    // "MainClientArea" the client label is created first and has to give up 130 px when the left
    // one arrives.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(boundsOf(*labels[i]), c.children[i].expected) << "child " << i;
        EXPECT_EQ(labels[i]->widget()->geometry(), c.children[i].expected) << "widget of child " << i;
    }
}

// The inset of "InfoPanel" is 2 · 10 = 20, leaving 391 × 206. The three top rows take 40 + 42 + 48
// = 130, so left and right start at 150 and are 76 high; right begins at 431 - 20 - 108 = 303. In
// "Overfull" the top rows use 70 of 50 px: the client label still starts at 70, with its height
// cut from -20 to 0.
INSTANTIATE_TEST_SUITE_P(Layouts, AlignTest,
                         ::testing::Values(
                             // The main window's client area: track strip left, diagram the rest.
                             AlignCase{"MainClientArea",
                                       {766, 605},
                                       Bevel::None,
                                       Bevel::None,
                                       1,
                                       {{Align::Client, {0, 0, 10, 10}, {130, 0, 636, 605}},
                                        {Align::Left, {7, 9, 130, 12}, {0, 0, 130, 605}}}},
                             // The image inside the diagram panel's two 3 px bevels.
                             AlignCase{"DiagramPanel",
                                       {636, 605},
                                       Bevel::Raised,
                                       Bevel::Raised,
                                       3,
                                       {{Align::Client, {0, 0, 1, 1}, {6, 6, 624, 593}},
                                        {Align::None, {167, 207, 431, 246}, {167, 207, 431, 246}}}},
                             // The title card: three rows on top, the emblem's outer words left
                             // and right, the big middle word where it was put.
                             AlignCase{"InfoPanel",
                                       {431, 246},
                                       Bevel::Raised,
                                       Bevel::Lowered,
                                       10,
                                       {{Align::Top, {0, 0, 5, 40}, {20, 20, 391, 40}},
                                        {Align::Top, {3, 3, 5, 42}, {20, 60, 391, 42}},
                                        {Align::Top, {0, 99, 5, 48}, {20, 102, 391, 48}},
                                        {Align::Left, {0, 0, 108, 5}, {20, 150, 108, 76}},
                                        {Align::Right, {0, 0, 108, 5}, {303, 150, 108, 76}},
                                        {Align::None, {142, 103, 144, 123}, {142, 103, 144, 123}}}},
                             // Kinds are laid out top, bottom, left, right, client, whatever the
                             // creation order; within a kind, the first created is outermost.
                             AlignCase{"OrderOfKinds",
                                       {100, 100},
                                       Bevel::None,
                                       Bevel::None,
                                       1,
                                       {{Align::Client, {0, 0, 1, 1}, {15, 5, 75, 65}},
                                        {Align::Right, {0, 0, 10, 1}, {90, 5, 10, 65}},
                                        {Align::Bottom, {0, 0, 1, 20}, {0, 80, 100, 20}},
                                        {Align::Left, {0, 0, 15, 1}, {0, 5, 15, 65}},
                                        {Align::Top, {0, 0, 1, 5}, {0, 0, 100, 5}},
                                        {Align::Bottom, {0, 0, 1, 10}, {0, 70, 100, 10}}}},
                             // A hidden aligned control takes no room and keeps its bounds.
                             AlignCase{"HiddenTakesNoRoom",
                                       {100, 100},
                                       Bevel::Raised,
                                       Bevel::None,
                                       2,
                                       {{Align::Top, {1, 2, 3, 30}, {1, 2, 3, 30}, false},
                                        {Align::Client, {0, 0, 1, 1}, {2, 2, 96, 96}}}},
                             // More than fits: sizes never go negative.
                             AlignCase{"Overfull",
                                       {50, 50},
                                       Bevel::None,
                                       Bevel::None,
                                       1,
                                       {{Align::Top, {0, 0, 1, 40}, {0, 0, 50, 40}},
                                        {Align::Top, {0, 0, 1, 30}, {0, 40, 50, 30}},
                                        {Align::Client, {0, 0, 1, 1}, {0, 70, 50, 0}}}}),
                         [](const auto &info) { return std::string(info.param.name); });

// A bevelled panel with two rows on top and one label at each side, laid out before each test
// starts. The tests then change one property at a time and read how the neighbours move, without
// asking for a layout themselves.
class InfoPanelLayout : public ::testing::Test
{
protected:
    InfoPanelLayout()
    {
        panel.setBevelOuter(Bevel::Raised);
        panel.setBevelInner(Bevel::Lowered);
        panel.setBevelWidth(10);
        panel.setBounds(167, 207, 431, 246);
        const auto place = [](Label &l, Align a, QRect r) {
            setBounds(l, r);
            l.setAlign(a);
        };
        // The order of these calls does not decide the order of the rows; the labels' creation
        // order does, and that is the order of the members below. The height of 76 given to left
        // and right is replaced by what the rows leave: 246 - 40 - 82 = 124.
        place(title, Align::Top, {20, 20, 391, 40});
        place(author, Align::Top, {20, 60, 391, 42});
        place(left, Align::Left, {20, 102, 108, 76});
        place(right, Align::Right, {303, 102, 108, 76});
    }
    // Members are built from top to bottom and destroyed in reverse: the host has to come before
    // the panel and the panel before its labels. Swapping title and author would also swap their
    // rows.
    Host host;
    Panel panel{host};
    Label title{panel};
    Label author{panel};
    Label left{panel};
    Label right{panel};
};

TEST_F(InfoPanelLayout, FollowsTheSizeOfItsPanel)
{
    // The inset stays 20, so right moves to 500 - 20 - 108 = 372 and title widens to 500 - 40 =
    // 460. Heights are unaffected until the panel's own height changes: 300 - 40 - 82 = 178.
    panel.setWidth(500);
    EXPECT_EQ(boundsOf(right), QRect(372, 102, 108, 124));
    EXPECT_EQ(boundsOf(title), QRect(20, 20, 460, 40));
    panel.setHeight(300);
    EXPECT_EQ(boundsOf(left), QRect(20, 102, 108, 178));
}

TEST_F(InfoPanelLayout, FollowsAChangeOfAnAlignedChild)
{
    // Ten more pixels for the title push author from 60 to 70 and the side labels from 102 to 112,
    // and take the same ten from their height of 124.
    title.setHeight(50);
    EXPECT_EQ(boundsOf(author), QRect(20, 70, 391, 42));
    EXPECT_EQ(boundsOf(left), QRect(20, 112, 108, 114));

    // Hiding gives the 42 px of the row back to the side labels: they start at 20 + 50 = 70 and
    // grow to 156. Showing it again restores the former layout, with author still below title.
    author.setVisible(false);
    EXPECT_EQ(boundsOf(left), QRect(20, 70, 108, 156));
    author.setVisible(true);
    EXPECT_EQ(boundsOf(left), QRect(20, 112, 108, 114));

    // Leaving the alignment frees the room just as hiding does, but author stays where the last
    // layout put it and now overlaps the side labels' rows.
    author.setAlign(Align::None);
    EXPECT_EQ(boundsOf(left), QRect(20, 70, 108, 156));
    EXPECT_EQ(boundsOf(author), QRect(20, 70, 391, 42));
}

TEST_F(InfoPanelLayout, ABevelChangeMovesTheChildren)
{
    // Two bevels of 5 give an inset of 10 and a title width of 431 - 20 = 411. Without the inner
    // bevel, 5 remains on each side and the width is 421.
    panel.setBevelWidth(5);
    EXPECT_EQ(boundsOf(title), QRect(10, 10, 411, 40));
    panel.setBevelInner(Bevel::None);
    EXPECT_EQ(boundsOf(title), QRect(5, 5, 421, 40));
}

// ---------------------------------------------------------------- scaling

struct ScaleCase
{
    const char *name;
    QRect bounds;
    // The factor is m / d: 13 over 16 shrinks, 3 over 2 enlarges.
    int m, d;
    QRect expected;
};

void PrintTo(const ScaleCase &c, std::ostream *os)
{
    *os << c.name;
}

class ScaleTest : public ::testing::TestWithParam<ScaleCase>
{
};

// Left, top, right and bottom are scaled and rounded one by one, and the size is the difference.
// In "Growing", top 3 gives 4.5 → 5 and bottom 10 gives 15, so the height is 10, whereas scaling
// the height 7 alone would give 10.5 → 11. This way controls that share an edge still share it
// afterwards.
TEST_P(ScaleTest, ScalesTheEdges)
{
    const ScaleCase &c = GetParam();
    Host host;
    Label label(host);
    setBounds(label, c.bounds);
    host.scaleChildren(c.m, c.d);
    EXPECT_EQ(boundsOf(label), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScaleTest,
    ::testing::Values(ScaleCase{"InfoPanelAt96Ppi", {167, 207, 431, 246}, 13, 16, {136, 168, 350, 200}},
                      ScaleCase{"Marker", {80, 177, 25, 25}, 13, 16, {65, 144, 20, 20}},
                      // Edges, not sizes: 0.5 → 1 and 2 · 0.5 → 1 leave a width of 0.
                      ScaleCase{"HalvesUp", {1, 1, 1, 1}, 1, 2, {1, 1, 0, 0}},
                      ScaleCase{"HalvesAwayFromZero", {-5, -3, 2, 2}, 1, 2, {-3, -2, 1, 1}},
                      ScaleCase{"Growing", {5, 3, 10, 7}, 3, 2, {8, 5, 15, 10}},
                      ScaleCase{"BeyondInt32InBetween",
                                {1000000000, -1000000000, 10, 10},
                                3,
                                2,
                                {1500000000, -1500000000, 15, 15}}),
    [](const auto &info) { return std::string(info.param.name); });

// One call on the host has to reach nested controls, aligned controls and fonts, and treats each
// differently. The panel's child is scaled in the panel's coordinates, an aligned child follows
// from a new layout, and a font is scaled only if the label was given its own.
TEST(Scale, ScalesOwnFontsOnlyAndRecursesIntoPanels)
{
    Host host;
    host.setArea(QRect(0, 0, 400, 300));
    Panel outer(host);
    outer.setBevelOuter(Bevel::Raised);
    outer.setBevelWidth(4);
    outer.setBounds(16, 16, 160, 96);
    Label inner(outer);
    inner.setBounds(32, 16, 64, 32);
    Label filling(outer);
    // Its bounds after scaling come from the layout alone: the outer panel is then 130 × 78, and
    // its single bevel of 4 leaves 122 × 70.
    filling.setAlign(Align::Client);
    Label big(host);
    big.setFont(platform::makeFont("Liberation Serif", 35));
    Label mid(host);
    mid.setFont(platform::makeFont("Liberation Sans", 18));
    Label half(host);
    half.setFont(platform::makeFont("Liberation Sans", 24));
    // Never gets a setFont call, so its font comes from the host's widget. Scaling it would give
    // it a font of its own and cut it off from later changes of the host's font.
    Label inherited(host);
    QFont hostFont = platform::makeFont("Liberation Sans", 16);
    host.hostWidget()->setFont(hostFont);

    host.scaleChildren(13, 16);
    EXPECT_EQ(boundsOf(outer), QRect(13, 13, 130, 78));
    EXPECT_EQ(boundsOf(inner), QRect(26, 13, 52, 26));
    // Laid out again inside the scaled panel; bevels keep their width.
    EXPECT_EQ(boundsOf(filling), QRect(4, 4, 122, 70));
    // 35 · 13 / 16 = 28.44 rounds to 28, 18 gives 14.63 and so 15, and 24 gives the half that goes
    // up to 20.
    EXPECT_EQ(big.font().pixelSize(), 28);
    EXPECT_EQ(mid.font().pixelSize(), 15);
    EXPECT_EQ(half.font().pixelSize(), 20); // 19.5
    // The inherited font is not scaled and still follows the parent's.
    EXPECT_EQ(inherited.font().pixelSize(), 16);
    // A different size after the scaling tells a font that is still inherited from one that was
    // merely copied at 16.
    hostFont.setPixelSize(21);
    host.hostWidget()->setFont(hostFont);
    EXPECT_EQ(inherited.font().pixelSize(), 21);
}

// ------------------------------------------------------------------ shape

struct CircleCase
{
    QSize size;
    // In the shape's own coordinates, which is why the position 3, 4 used by the test does not
    // show up here.
    QRect expected;
};

void PrintTo(const CircleCase &c, std::ostream *os)
{
    *os << c.size.width() << "x" << c.size.height();
}

class CircleTest : public ::testing::TestWithParam<CircleCase>
{
};

// The diameter is the shorter side, and half of what is left of the longer side goes before the
// circle: 31 × 20 leaves 11, so it starts at 5. A negative side counts as 0: -4 × 10 gives
// diameter 0 and an offset of 10 / 2 = 5, not 14 / 2 = 7.
TEST_P(CircleTest, CentresAlongTheLongerSideRoundingDown)
{
    Host host;
    Shape shape(host);
    shape.setBounds(3, 4, GetParam().size.width(), GetParam().size.height());
    EXPECT_EQ(shape.circleRect(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, CircleTest,
    ::testing::Values(CircleCase{{24, 25}, {0, 0, 24, 24}}, CircleCase{{25, 25}, {0, 0, 25, 25}},
                      CircleCase{{30, 20}, {5, 0, 20, 20}}, CircleCase{{31, 20}, {5, 0, 20, 20}},
                      CircleCase{{20, 33}, {0, 6, 20, 20}}, CircleCase{{0, 10}, {0, 5, 0, 0}},
                      CircleCase{{-4, 10}, {0, 5, 0, 0}}));

TEST(ShapePixels, PaintsACircleOfTheDiameterOnly)
{
    Host host;
    Shape shape(host);
    // One pixel higher than wide: the diameter is 24 and the spare pixel is row 24, which has to
    // stay unpainted.
    shape.setBounds(0, 0, 24, 25);
    shape.setPenColor(QColor(255, 0, 0));
    shape.setBrushColor(QColor(0, 0, 255));
    host.showExposed();
    // Taken from the host and not from the shape's widget, so that unpainted pixels show the
    // window's magenta.
    const QImage img = host.grab();
    const QRgb pen = qRgb(255, 0, 0);
    const QRgb brush = qRgb(0, 0, 255);
    const QRgb beneath = qRgb(255, 0, 255);
    EXPECT_EQ(img.pixel(12, 12), brush);
    // The outline touches the first and the last pixel of the diameter, 0 and 23, on both axes.
    // The corners of that square lie outside the circle and keep the window's colour.
    EXPECT_EQ(img.pixel(12, 0), pen);
    EXPECT_EQ(img.pixel(12, 23), pen);
    EXPECT_EQ(img.pixel(0, 12), pen);
    EXPECT_EQ(img.pixel(23, 12), pen);
    EXPECT_EQ(img.pixel(0, 0), beneath);
    EXPECT_EQ(img.pixel(23, 23), beneath);
    for (int x = 0; x < 24; ++x)
        EXPECT_EQ(img.pixel(x, 24), beneath) << "row below the circle, column " << x;
}

// ------------------------------------------------------------------ panel

enum class Tone { Light, Dark, Face };

struct BevelSample
{
    int x, y;
    // A role rather than a colour: the test looks up light and dark in the panel's palette when it
    // runs, so the tables hold for any palette with distinct tones.
    Tone tone;
};

struct BevelCase
{
    const char *name;
    Bevel outer;
    Bevel inner;
    std::vector<BevelSample> samples;
};

void PrintTo(const BevelCase &c, std::ostream *os)
{
    *os << c.name;
}

class BevelTest : public ::testing::TestWithParam<BevelCase>
{
};

TEST_P(BevelTest, PaintsTheBevelsRingByRing)
{
    const BevelCase &c = GetParam();
    Host host;
    Panel panel(host);
    const QRgb face = qRgb(10, 200, 30);
    panel.setColor(face);
    panel.setBevelOuter(c.outer);
    panel.setBevelInner(c.inner);
    panel.setBevelWidth(2);
    panel.setBounds(0, 0, 40, 30);
    host.showExposed();
    const QImage img = panel.widget()->grab().toImage();
    const QRgb light = panel.widget()->palette().color(QPalette::Light).rgb();
    const QRgb dark = panel.widget()->palette().color(QPalette::Dark).rgb();
    // If two of the three colours were equal, a sample could match the wrong tone and the test
    // would pass without proving anything.
    ASSERT_NE(light, dark);
    ASSERT_NE(light, face);
    ASSERT_NE(dark, face);
    for (const BevelSample &s : c.samples) {
        const QRgb expected = s.tone == Tone::Light ? light : s.tone == Tone::Dark ? dark : face;
        EXPECT_EQ(img.pixel(s.x, s.y), expected) << "at " << s.x << "," << s.y;
    }
}

// 40 × 30, bevels 2 wide. The top-right and bottom-left corners belong to
// the bottom-right colour.
const std::vector<BevelSample> raisedOuter = {
    {0, 0, Tone::Light},  {1, 1, Tone::Light},  {0, 15, Tone::Light}, {20, 0, Tone::Light},
    {38, 0, Tone::Light}, {39, 0, Tone::Dark},  {0, 29, Tone::Dark},  {39, 29, Tone::Dark},
    {38, 28, Tone::Dark}, {20, 29, Tone::Dark}, {39, 15, Tone::Dark}, {37, 1, Tone::Light},
    {38, 1, Tone::Dark},  {1, 28, Tone::Dark},
};

// Works on its own copy, so raisedOuter stays usable for the other rows. Face is left alone, and
// the two contested corners still go with the bottom-right side, now in the light tone.
std::vector<BevelSample> swapped(std::vector<BevelSample> samples)
{
    for (BevelSample &s : samples)
        s.tone = s.tone == Tone::Light ? Tone::Dark : s.tone == Tone::Dark ? Tone::Light : Tone::Face;
    return samples;
}

// Appends samples from inside the outer ring to a copy of the ring's own, so that the cases can
// share one ring table.
std::vector<BevelSample> withInterior(std::vector<BevelSample> samples, std::vector<BevelSample> more)
{
    samples.insert(samples.end(), more.begin(), more.end());
    return samples;
}

// With bevels 2 wide the outer ring covers pixels 0 and 1, the inner one 2 and 3. In
// "RaisedThenLowered" the face therefore runs from 4, 4 to 35, 25. An inner bevel without an outer
// one moves out to pixels 0 and 1, so raisedOuter fits it unchanged.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BevelTest,
    ::testing::Values(
        BevelCase{
            "Raised", Bevel::Raised, Bevel::None,
            withInterior(raisedOuter, {{2, 2, Tone::Face}, {37, 27, Tone::Face}, {20, 15, Tone::Face}})},
        BevelCase{"Lowered", Bevel::Lowered, Bevel::None,
                  withInterior(swapped(raisedOuter), {{2, 2, Tone::Face}, {37, 27, Tone::Face}})},
        BevelCase{"InnerOnlyIsAtTheEdge", Bevel::None, Bevel::Raised,
                  withInterior(raisedOuter, {{2, 2, Tone::Face}})},
        BevelCase{"RaisedThenLowered", Bevel::Raised, Bevel::Lowered,
                  withInterior(raisedOuter,
                               {{2, 2, Tone::Dark},
                                {3, 3, Tone::Dark},
                                {2, 15, Tone::Dark},
                                {20, 2, Tone::Dark},
                                {37, 3, Tone::Light},
                                {37, 2, Tone::Light},
                                {2, 27, Tone::Light},
                                {37, 27, Tone::Light},
                                {36, 26, Tone::Light},
                                {4, 4, Tone::Face},
                                {35, 25, Tone::Face}})},
        BevelCase{"None",
                  Bevel::None,
                  Bevel::None,
                  {{0, 0, Tone::Face}, {39, 29, Tone::Face}, {39, 0, Tone::Face}}}),
    [](const auto &info) { return std::string(info.param.name); });

// Bounding box of the pixels of one colour.
QRect pixelsOf(const QImage &img, QRgb color)
{
    // Starts as a null rectangle, which uniting ignores, and stays empty if the colour does not
    // occur. The match is exact, so blended pixels at the edge of a glyph do not count.
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == color)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST(PanelPixels, CentresItsCaptionInItsFontColour)
{
    Host host;
    Panel panel(host);
    panel.setBounds(0, 0, 120, 50);
    panel.setColor(qRgb(255, 255, 255));
    panel.setFontColor(qRgb(255, 0, 0));
    panel.setFont(platform::makeFont("Liberation Sans", 20, true));
    host.showExposed();
    // Without a caption nothing may be red yet; whatever is red afterwards must come from the
    // text.
    EXPECT_TRUE(pixelsOf(panel.widget()->grab().toImage(), qRgb(255, 0, 0)).isEmpty());

    panel.setCaption("HH");
    QCoreApplication::processEvents();
    const QRect text = pixelsOf(panel.widget()->grab().toImage(), qRgb(255, 0, 0));
    ASSERT_FALSE(text.isEmpty());
    // The middle of 120 × 50. The tolerances allow for the blank space around the glyphs, which is
    // not the same on all sides.
    EXPECT_NEAR(text.center().x(), 60, 2);
    EXPECT_NEAR(text.center().y(), 25, 3);
}

// The panel is created first, so by plain creation order the shape and the label would cover it.
TEST(PanelStacking, LiesAboveShapesAndLabelsOfItsParent)
{
    Host host;
    Panel panel(host);
    panel.setBevelOuter(Bevel::None);
    panel.setColor(qRgb(0, 255, 255));
    panel.setBounds(0, 0, 30, 30);
    Shape shape(host);
    shape.setBounds(0, 0, 30, 30);
    shape.setBrushColor(qRgb(255, 0, 0));
    Label label(host);
    label.setBounds(0, 0, 30, 30);
    label.setColor(qRgb(0, 0, 255));
    host.showExposed();
    EXPECT_EQ(host.grab().pixel(15, 15), qRgb(0, 255, 255));

    // With the panel gone, the label shows and not the shape: between those two, the later one
    // lies on top.
    panel.setVisible(false);
    EXPECT_EQ(host.grab().pixel(15, 15), qRgb(0, 0, 255));
    // Puts the label's widget above its siblings behind the controls' back, so showing the panel
    // again has to bring it back to the front.
    label.widget()->raise();
    panel.setVisible(true);
    EXPECT_EQ(host.grab().pixel(15, 15), qRgb(0, 255, 255));
}

TEST(PanelMove, IsOnScreenBeforeTheHandlerGoesOn)
{
    Host host;
    Panel panel(host);
    panel.setBounds(10, 10, 40, 30);
    host.showExposed();
    // Gets the first paints out of the way, so that they are not counted as the result of a move.
    QCoreApplication::processEvents();
    testkit::PaintSpy paints(panel.widget());

    // Like the title card's slide: one-pixel steps within one handler.
    for (int y = 11; y <= 20; ++y) {
        const int before = paints.count();
        // No events are processed between this call and the check, so the paint has to happen
        // inside setTop. A merely scheduled update would leave the count as it was.
        panel.setTop(y);
        EXPECT_GT(paints.count(), before) << "step to row " << y;
    }
    // Row 20 is where the loop ended, so this is no change and must not cost a paint.
    const int before = paints.count();
    panel.setTop(20);
    EXPECT_EQ(paints.count(), before);

    panel.setVisible(false);
    panel.setTop(25); // hidden: nothing to paint, nothing breaks
    EXPECT_EQ(panel.top(), 25);
}

// ------------------------------------------------------------------ label

TEST(LabelPixels, FillsItsBoundsAndCentresItsCaptionFromTheTop)
{
    Host host;
    Label label(host);
    label.setBounds(0, 0, 100, 60);
    label.setColor(qRgb(0, 128, 0));
    label.setFontColor(qRgb(0, 0, 255));
    label.setFont(platform::makeFont("Liberation Sans", 20));
    label.setCaption("W");
    host.showExposed();
    const QImage img = label.widget()->grab().toImage();
    const QRect text = pixelsOf(img, qRgb(0, 0, 255));
    ASSERT_FALSE(text.isEmpty());
    EXPECT_NEAR(text.center().x(), 50, 2);
    // The text has to end within the first line's height. Centring it vertically in the 60 px
    // would push it lower.
    EXPECT_LT(text.bottom(), QFontMetrics(label.font()).height());
    // A bottom and a top corner, both away from the text, show that the background covers the full
    // bounds and not just the caption's line.
    EXPECT_EQ(img.pixel(0, 59), qRgb(0, 128, 0));
    EXPECT_EQ(img.pixel(99, 0), qRgb(0, 128, 0));
}

TEST(LabelPixels, WrapsAtWordsToItsWidth)
{
    Host host;
    Label label(host);
    label.setFont(platform::makeFont("Liberation Sans", 20));
    const QFontMetrics fm(label.font());
    // Wide enough for one word with 10 px to spare but not for both; the assertion below confirms
    // it for the font in use, since otherwise nothing would need to wrap.
    const int width = fm.horizontalAdvance("WW") + 10;
    ASSERT_GT(fm.horizontalAdvance("WW WW"), width);
    label.setBounds(0, 0, width, 3 * fm.height());
    label.setFontColor(qRgb(0, 0, 255));
    label.setCaption("WW WW");
    host.showExposed();
    const QRect text = pixelsOf(label.widget()->grab().toImage(), qRgb(0, 0, 255));
    // Some text reaches below the first line, so the second word did wrap, and neither line is
    // wider than the label.
    EXPECT_GE(text.bottom(), fm.height());
    EXPECT_LE(text.width(), width);
}

TEST(LabelPixels, ATransparentLabelShowsWhatLiesBeneath)
{
    Host host;
    Label label(host);
    label.setBounds(0, 0, 40, 40);
    label.setColor(qRgb(0, 128, 0));
    host.showExposed();
    EXPECT_EQ(host.grab().pixel(5, 5), qRgb(0, 128, 0));
    // Switched while the window is showing, so the label also has to give up a background it has
    // already painted. The picture comes from the host because the colour beneath is not the
    // label's own.
    label.setTransparent(true);
    EXPECT_EQ(host.grab().pixel(5, 5), qRgb(255, 0, 255));
}

// -------------------------------------------------------------- lifetime

TEST(Lifetime, AChildMayOutliveItsPanel)
{
    Host host;
    auto panel = std::make_unique<Panel>(host);
    auto label = std::make_unique<Label>(*panel);
    auto other = std::make_unique<Label>(*panel);
    other.reset();
    // A destroyed child takes itself off its parent's list. The host lists the panel alone, as it
    // counts direct children and not those of the panel.
    ASSERT_EQ(panel->children().size(), 1u);
    EXPECT_EQ(host.children().size(), 1u);
    panel.reset();
    EXPECT_TRUE(host.children().empty());
    // The label object belongs to its unique_ptr and survives, but its widget went with the
    // panel's. The pointer has to read null then, not dangle; from here on setters change just the
    // stored values.
    EXPECT_EQ(label->widget(), nullptr);
    label->setTop(3); // no widget left to place
    EXPECT_EQ(label->top(), 3);
}

} // namespace
