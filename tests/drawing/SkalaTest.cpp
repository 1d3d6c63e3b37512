// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/Skala.h"

#include <memory>
#include <ostream>

#include <QFontMetrics>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include "motion/Skalen.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/Control.h"
#include "platform/Image.h"
#include "platform/Shape.h"
#include "support/Host.h"

namespace {

using platform::Canvas;
namespace colors = platform::colors;

// Checks the ruler strip that ZeichneSkala paints on an image's canvas and the rows that
// PlatziereFahrzeuge gives to the two vehicle markers. The ruler is judged pixel by pixel: a
// second canvas carrying only the end marks shows what their boxes must hold, and the remaining
// area must be button face apart from the dotted centre line. Several tests resize the image
// between two drawings, since the canvas keeps its larger size and must not be taken as the
// measure. The marker tests reuse the same fixture and compare positions and visibility, not
// pixels.
QRect textBox(const Canvas &c, int x, int y, const QString &s)
{
    const QFontMetrics fm(c.font());
    return QRect(x, y, fm.horizontalAdvance(s), fm.height());
}

class SkalaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test tells the centre line's white dots from its gaps.
        ASSERT_NE(colors::buttonFace().rgb(), colors::white);
        // The offset of 6 only places the image in its host; drawing is checked from column 0 and
        // row 0 of the canvas.
        m_autos.setBounds(6, 6, 118, 593);
    }

    QRgb face() const { return colors::buttonFace().rgb(); }

    // Everything but the centre line and the two end marks is button face;
    // the marks match the same texts written on a button-face canvas.
    void expectRuler(const Canvas &c, int w, int h)
    {
        Canvas marks(c.size());
        // Set before the texts are written, because the boxes compared below include the ground
        // behind the letters.
        marks.setBrushColor(colors::buttonFace());
        marks.textOut(0, h - 40, "0m");
        marks.textOut(0, 15, "1000m");
        const QRect zero = textBox(c, 0, h - 40, "0m");
        const QRect top = textBox(c, 0, 15, "1000m");
        // The centre column, 59 for a width of 118, may hold only white and button face, so
        // letters reaching it would spoil the count below.
        ASSERT_LT(top.right(), w / 2) << "the mark would hide the centre line";

        int white = 0;
        int gaps = 0;
        for (int y = 0; y < h; ++y) {
            const QRgb p = c.pixel(w / 2, y);
            ASSERT_TRUE(p == colors::white || p == face()) << "centre line at row " << y;
            (p == colors::white ? white : gaps)++;
        }
        // White and gaps must each fill more than a quarter of the rows, at least 149 of 593. A
        // solid line fails on the gaps, a missing one on the white.
        EXPECT_GT(white, h / 4);
        EXPECT_GT(gaps, h / 4);

        int ink = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (x == w / 2)
                    continue;
                if (zero.contains(x, y) || top.contains(x, y)) {
                    ASSERT_EQ(c.pixel(x, y), marks.pixel(x, y)) << "mark at " << x << ", " << y;
                    // Counted because two canvases without any letters would also match each
                    // other.
                    ink += c.pixel(x, y) == c.fontColor().rgb();
                } else {
                    ASSERT_EQ(c.pixel(x, y), face()) << "at " << x << ", " << y;
                }
            }
        EXPECT_GT(ink, 0) << "the end marks are not written";
    }

    // Declared before the image and the shapes, which are built on it: members are destroyed in
    // reverse order, so the host outlives them.
    testkit::Host m_host{QSize(200, 800)};
    platform::Image m_autos{m_host};
    platform::Shape m_auto1{m_host};
    platform::Shape m_auto2{m_host};
};

TEST_F(SkalaTest, FirstRulerOnANewCanvasShowsNoBlackBorder)
{
    // Taken before the first drawing to make sure that the pen really is solid black, the one that
    // would leave a border.
    const Canvas &fresh = m_autos.canvas();
    ASSERT_EQ(fresh.penStyle(), Canvas::PenStyle::Solid);
    ASSERT_EQ(fresh.penColor().rgb(), colors::black);

    ZeichneSkala(m_autos);
    expectRuler(m_autos.canvas(), 118, 593);
}

TEST_F(SkalaTest, SecondRulerLeavesTheSameStrip)
{
    ZeichneSkala(m_autos);
    // A deep copy, so the first picture stays as it is while the canvas is drawn on again.
    const QImage first = m_autos.canvas().image().copy();
    // A trace of the last clearing: the strip outlined with the kept pen.
    m_autos.canvas().rectangle(0, 0, 118, 593);
    // Has to cover the outline just drawn, which runs along the edges where expectRuler accepts
    // only button face.
    ZeichneSkala(m_autos);
    EXPECT_TRUE(m_autos.canvas().image() == first);
    expectRuler(m_autos.canvas(), 118, 593);
}

TEST_F(SkalaTest, KeepsTheWhiteDottedPenAndTheButtonFaceBrush)
{
    ZeichneSkala(m_autos);
    const Canvas &c = m_autos.canvas();
    EXPECT_EQ(c.penColor().rgb(), colors::white);
    EXPECT_EQ(c.penStyle(), Canvas::PenStyle::Dot);
    EXPECT_EQ(c.brushColor().rgb(), face());
}

TEST_F(SkalaTest, OddWidthPutsTheCentreLineAtTheTruncatedHalf)
{
    // 117 / 2 gives 58 in whole numbers, and expectRuler computes its column in the same way.
    m_autos.setWidth(117);
    ZeichneSkala(m_autos);
    expectRuler(m_autos.canvas(), 117, 593);
}

TEST_F(SkalaTest, SizesComeFromTheImageNotFromTheCanvas)
{
    ZeichneSkala(m_autos);
    // The canvas stays at 118 x 593, so code that measured the canvas would draw the line at
    // column 59 and not at 50.
    m_autos.setBounds(6, 6, 100, 500);
    ZeichneSkala(m_autos);
    const Canvas &c = m_autos.canvas();
    ASSERT_EQ(c.size(), QSize(118, 593));
    // The centre line moved to column 50 and stops at row 499; "0m" moved up.
    int white = 0;
    for (int y = 0; y < 500; ++y)
        white += c.pixel(50, y) == colors::white;
    EXPECT_GT(white, 0);
    // Column 59 was the centre at the old width; within the new height it must have been wiped.
    for (int y = 0; y < 500; ++y)
        ASSERT_NE(c.pixel(59, y), colors::white) << "old centre line at row " << y;
    Canvas marks(c.size());
    marks.setBrushColor(colors::buttonFace());
    // 460 is the new height of 500 less the 40 rows that "0m" stands above the lower end.
    marks.textOut(0, 460, "0m");
    const QRect zero = textBox(c, 0, 460, "0m");
    for (int y = zero.top(); y <= zero.bottom(); ++y)
        for (int x = zero.left(); x <= zero.right(); ++x)
            ASSERT_EQ(c.pixel(x, y), marks.pixel(x, y)) << "at " << x << ", " << y;
    // Below the new height the old strip remains, its centre line included.
    white = 0;
    for (int y = 500; y < 593; ++y)
        white += c.pixel(59, y) == colors::white;
    EXPECT_GT(white, 0);
}

TEST_F(SkalaTest, SurfaceGrowsToAnImageThatGrewAndDrawsTheWholeStrip)
{
    m_autos.setBounds(6, 6, 118, 300);
    ZeichneSkala(m_autos);
    // The first drawing wrote "0m" at row 260. After growing, that row must be plain button face
    // again, and the mark must stand at 553.
    m_autos.setBounds(6, 6, 118, 593);
    ZeichneSkala(m_autos);
    ASSERT_EQ(m_autos.canvas().size(), QSize(118, 593));
    expectRuler(m_autos.canvas(), 118, 593);

    m_autos.setBounds(6, 6, 118, 400);
    ZeichneSkala(m_autos);
    EXPECT_EQ(m_autos.canvas().size(), QSize(118, 593)) << "it never shrinks";
}

struct PlatzCase
{
    int hoehe;
    std::int32_t xNull1;
    std::int32_t xNull2;
    bool gezeigt1;
    bool gezeigt2;
    std::int32_t zeile1;
    std::int32_t zeile2;
};

// GoogleTest finds this by its name and the argument's type and uses it to print the row.
void PrintTo(const PlatzCase &pc, std::ostream *os)
{
    *os << "H = " << pc.hoehe << ", xNull " << pc.xNull1 << " / " << pc.xNull2 << ", shown " << pc.gezeigt1
        << " / " << pc.gezeigt2;
}

class PlatziereTest : public SkalaTest, public ::testing::WithParamInterface<PlatzCase>
{
};

TEST_P(PlatziereTest, ShowsFromTheCheckMarksAndPlacesBothMarkers)
{
    const PlatzCase pc = GetParam();
    m_autos.setHeight(pc.hoehe);
    // Rows and flags the markers cannot already have by chance.
    m_auto1.setBounds(80, 177, 25, 25);
    m_auto2.setBounds(25, 118, 24, 25);
    // Each marker starts with the opposite of the expected flag, so a call that left visibility
    // alone would fail.
    m_auto1.setVisible(!pc.gezeigt1);
    m_auto2.setVisible(!pc.gezeigt2);

    Paar<TFahrzeugDaten> fahrzeug;
    fahrzeug[1].xNull = pc.xNull1;
    fahrzeug[2].xNull = pc.xNull2;
    PlatziereFahrzeuge(m_auto1, m_auto2, m_autos, fahrzeug, Paar<bool>(pc.gezeigt1, pc.gezeigt2));

    EXPECT_EQ(m_auto1.visible(), pc.gezeigt1);
    EXPECT_EQ(m_auto2.visible(), pc.gezeigt2);
    EXPECT_EQ(m_auto1.top(), pc.zeile1);
    EXPECT_EQ(m_auto2.top(), pc.zeile2);
    // Only the rows change; columns and sizes stay as designed.
    EXPECT_EQ(m_auto1.left(), 80);
    EXPECT_EQ(m_auto2.left(), 25);
    EXPECT_EQ(m_auto1.height(), 25);
    EXPECT_EQ(m_auto2.width(), 24);
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, PlatziereTest,
    ::testing::Values(
        // A start at 0 m is placed as at 1 m: above the 0-m row from a height of 550 on.
        PlatzCase{593, 0, 1000, true, true, 557, 15}, PlatzCase{550, 0, 0, true, true, 514, 514},
        PlatzCase{500, 0, 0, true, true, 465, 465}, PlatzCase{593, 1, 100, true, false, 557, 504},
        PlatzCase{593, 500, 0, false, true, 286, 557},
        // Positions off the track are used as they are, hidden markers placed too.
        PlatzCase{593, -50, 1100, false, false, 585, -39},
        PlatzCase{593, -1000, 2000, false, true, 1101, -528},
        // Far beyond the screen rows saturate rather than wrap.
        PlatzCase{593, 2000000000, -2000000000, true, false, -zeilenGrenze, zeilenGrenze}));

TEST_F(SkalaTest, PlacingFollowsTheImageHeightNotTheCanvas)
{
    // Asks for the canvas while the image is still 593 high, so that the two heights differ
    // afterwards.
    m_autos.canvas();
    m_autos.setHeight(500);
    Paar<TFahrzeugDaten> fahrzeug;
    PlatziereFahrzeuge(m_auto1, m_auto2, m_autos, fahrzeug, Paar<bool>(true, true));
    // The vehicles keep their default data, and 465 is the row the table gives for 0 m at a height
    // of 500; with 593 it would be 557.
    EXPECT_EQ(m_auto1.top(), 465);
    EXPECT_EQ(m_auto2.top(), 465);
}

} // namespace
