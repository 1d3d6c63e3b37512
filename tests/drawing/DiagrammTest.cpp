// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/Diagramm.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <vector>

#include <QFontMetrics>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include "motion/Skalen.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/Control.h"
#include "platform/Image.h"
#include "support/Host.h"

namespace {

using platform::Canvas;
namespace colors = platform::colors;

// Distance grid rows of a diagram 593 px high: round(54.3) = 54 px apart.
const std::vector<int> gridRows593 = {20, 74, 128, 182, 236, 290, 344, 398, 452, 506};

struct Label
{
    int x;
    int y;
    QString text;
};

// The labels the frame of a W × H diagram carries, where it carries them.
std::vector<Label> labelsFor(int w, int h, int step)
{
    std::vector<Label> labels = {{w - 30, h - 20, "Zeit"}, {20, 3, "Weg"}};
    for (int i = 0; i <= 9; ++i) {
        const int x = 130 + 100 * i;
        if (x < w - 20)
            labels.push_back({x, h - 20, QString::number(5 * (i + 1)) + "s"});
        labels.push_back({2, 15 + i * step, QString::number(1000 - 100 * i)});
    }
    return labels;
}

QRect textBox(const Canvas &c, const Label &l)
{
    const QFontMetrics fm(c.font());
    return QRect(l.x, l.y, fm.horizontalAdvance(l.text), fm.height());
}

bool isGreyOrWhite(QRgb p)
{
    return p == colors::gray || p == colors::white;
}

bool isGridRow593(int y)
{
    return std::find(gridRows593.begin(), gridRows593.end(), y) != gridRows593.end();
}

// Grey dots of a time grid line at column x above the label row of a diagram
// 593 px high, not counting where the distance grid crosses the column.
int timeLineDots(const Canvas &c, int x)
{
    int grey = 0;
    for (int y = 0; y <= 572; ++y)
        grey += !isGridRow593(y) && c.pixel(x, y) == colors::gray;
    return grey;
}

class DiagrammTest : public ::testing::Test
{
protected:
    Canvas &draw(int w, int h)
    {
        m_graph.setBounds(0, 0, w, h);
        ZeichneDiagramm(m_graph);
        return m_graph.canvas();
    }

    // Whether (x, y) lies under one of the frame's labels (with a margin, so
    // glyphs that overhang their box do not count as axis or grid pixels).
    bool underLabel(const Canvas &c, int w, int h, int step, int x, int y) const
    {
        for (const Label &l : labelsFor(w, h, step))
            if (textBox(c, l).adjusted(-1, -1, 1, 1).contains(x, y))
                return true;
        return false;
    }

    testkit::Host m_host{QSize(1200, 800)};
    platform::Image m_graph{m_host};
};

TEST_F(DiagrammTest, TimeAxisRunsToItsArrowAndIsCrossedByTheTimeGrid)
{
    const Canvas &c = draw(624, 593);
    ASSERT_EQ(c.size(), QSize(624, 593));
    for (int x = 0; x <= 604; ++x) {
        const QRgb p = c.pixel(x, 563);
        if (x >= 130 && x <= 530 && (x - 130) % 100 == 0)
            EXPECT_TRUE(isGreyOrWhite(p)) << "grid crossing at column " << x;
        else
            EXPECT_EQ(p, colors::black) << "axis at column " << x;
    }
    for (int x = 605; x < 624; ++x)
        EXPECT_EQ(c.pixel(x, 563), colors::white) << "beyond the arrow tip at column " << x;
}

TEST_F(DiagrammTest, ArrowheadsEndShortOfTheirEndPoints)
{
    const Canvas &c = draw(624, 593);
    struct Point
    {
        int x;
        int y;
        QRgb colour;
    };
    const Point points[] = {
        // time axis: from the tip (604, 563) down-left and up-left to 599
        {603, 564, colors::black},
        {600, 567, colors::black},
        {599, 568, colors::white},
        {603, 562, colors::black},
        {600, 559, colors::black},
        {599, 558, colors::white},
        // distance axis: from the tip (30, 20) to (25, 25) and (35, 25)
        {29, 21, colors::black},
        {28, 22, colors::black},
        {31, 21, colors::black},
        {34, 24, colors::black},
        {35, 25, colors::white},
    };
    for (const Point &p : points) {
        if (!underLabel(c, 624, 593, 54, p.x, p.y)) {
            EXPECT_EQ(c.pixel(p.x, p.y), p.colour) << "at " << p.x << ", " << p.y;
        }
    }
}

TEST_F(DiagrammTest, DistanceAxisRisesFromTheBottomToRow20)
{
    const Canvas &c = draw(624, 593);
    for (int y = 20; y < 593; ++y) {
        if (underLabel(c, 624, 593, 54, 30, y))
            continue;
        if (isGridRow593(y)) // the dotted grid line starts on the axis and paints over it
            EXPECT_TRUE(isGreyOrWhite(c.pixel(30, y))) << "row " << y;
        else
            EXPECT_EQ(c.pixel(30, y), colors::black) << "row " << y;
    }
    if (!underLabel(c, 624, 593, 54, 30, 19)) {
        EXPECT_EQ(c.pixel(30, 19), colors::white);
    }
}

TEST_F(DiagrammTest, DistanceGridIsDottedGreyFromTheAxisToTheLastColumn)
{
    const Canvas &c = draw(624, 593);
    for (int y : gridRows593) {
        int grey = 0;
        for (int x = 30; x < 624; ++x) {
            const QRgb p = c.pixel(x, y);
            if (!underLabel(c, 624, 593, 54, x, y)) {
                EXPECT_TRUE(isGreyOrWhite(p)) << "at " << x << ", " << y;
            }
            grey += p == colors::gray;
        }
        EXPECT_GT(grey, 594 / 4) << "row " << y;
        EXPECT_LT(grey, 594 * 3 / 4) << "row " << y << " has no gaps";
        // A dotted line's end can be a gap: the last dot must lie within one
        // gap of the last column.
        int lastGrey = -1;
        int widestGap = 0;
        int gap = 0;
        for (int x = 30; x < 624; ++x) {
            if (c.pixel(x, y) == colors::gray) {
                lastGrey = x;
                gap = 0;
            } else {
                widestGap = std::max(widestGap, ++gap);
            }
        }
        EXPECT_GE(lastGrey, 623 - widestGap) << "row " << y << " stops short of the right edge";
    }
}

TEST_F(DiagrammTest, ColumnBetweenTimeGridLinesShowsOnlyGridRowsAndAxis)
{
    const Canvas &c = draw(624, 593);
    for (int y = 0; y < 593; ++y) {
        const QRgb p = c.pixel(300, y);
        if (y == 563)
            EXPECT_EQ(p, colors::black);
        else if (isGridRow593(y))
            EXPECT_TRUE(isGreyOrWhite(p)) << "row " << y;
        else
            EXPECT_EQ(p, colors::white) << "row " << y;
    }
}

TEST_F(DiagrammTest, TimeGridColumnsAreDottedGreyDownToTenRowsBelowTheAxis)
{
    const Canvas &c = draw(624, 593);
    for (int x = 130; x <= 530; x += 100) {
        int grey = 0;
        for (int y = 0; y <= 572; ++y) {
            const QRgb p = c.pixel(x, y);
            EXPECT_TRUE(isGreyOrWhite(p)) << "at " << x << ", " << y;
            grey += p == colors::gray;
        }
        EXPECT_GT(grey, 573 / 4) << "column " << x;
        EXPECT_LT(grey, 573 * 3 / 4) << "column " << x << " has no gaps";
        // The lower part, between the axis and the label, is the line's too.
        int greyBelowAxis = 0;
        for (int y = 564; y <= 572; ++y)
            greyBelowAxis += c.pixel(x, y) == colors::gray;
        EXPECT_GT(greyBelowAxis, 0) << "column " << x;
        for (int y = 573; y < 593; ++y)
            EXPECT_NE(c.pixel(x, y), colors::gray) << "label of column " << x << " row " << y;
    }
}

TEST_F(DiagrammTest, LabelsAreWrittenOnWhiteAtTheirPlaces)
{
    const Canvas &c = draw(624, 593);
    // The same texts written on a fresh canvas show what each box must hold.
    Canvas expected(c.size());
    for (const Label &l : labelsFor(624, 593, 54))
        expected.textOut(l.x, l.y, l.text);

    for (const Label &l : labelsFor(624, 593, 54)) {
        const QRect box = textBox(c, l);
        ASSERT_FALSE(box.isEmpty()) << l.text.toStdString();
        int ink = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                EXPECT_EQ(c.pixel(x, y), expected.pixel(x, y))
                    << l.text.toStdString() << " at " << x << ", " << y;
                ink += c.pixel(x, y) == c.fontColor().rgb();
            }
        EXPECT_GT(ink, 0) << l.text.toStdString() << " has no visible text";
    }
}

struct WidthCase
{
    int width;
    int timeLines; // time grid lines drawn, from column 130 on
};

void PrintTo(const WidthCase &wc, std::ostream *os)
{
    *os << "W = " << wc.width;
}

class DiagrammBreite : public DiagrammTest, public ::testing::WithParamInterface<WidthCase>
{
};

// A time grid line needs its column left of W − 20; the distance grid takes
// the pen the time grid left behind.
TEST_P(DiagrammBreite, TimeGridAndDistanceGridStyleFollowTheWidth)
{
    const WidthCase wc = GetParam();
    const Canvas &c = draw(wc.width, 593);
    for (int i = 0; i <= 9; ++i) {
        const int x = 130 + 100 * i;
        if (x >= wc.width)
            break;
        if (i < wc.timeLines)
            EXPECT_GT(timeLineDots(c, x), 0) << "column " << x;
        else
            EXPECT_EQ(timeLineDots(c, x), 0) << "column " << x;
    }
    for (int y : gridRows593) {
        int grey = 0;
        for (int x = 30; x < wc.width; ++x) {
            if (underLabel(c, wc.width, 593, 54, x, y))
                continue;
            const QRgb p = c.pixel(x, y);
            if (wc.timeLines == 0)
                EXPECT_EQ(p, colors::black) << "at " << x << ", " << y;
            else
                EXPECT_TRUE(isGreyOrWhite(p)) << "at " << x << ", " << y;
            grey += p == colors::gray;
        }
        EXPECT_EQ(grey > 0, wc.timeLines > 0) << "row " << y;
    }
}

TEST_P(DiagrammBreite, LeavesASolidBlackPenAndTheWhiteBrush)
{
    const Canvas &c = draw(GetParam().width, 593);
    EXPECT_EQ(c.penStyle(), Canvas::PenStyle::Solid);
    EXPECT_EQ(c.penColor().rgb(), colors::black);
    EXPECT_EQ(c.brushColor().rgb(), colors::white);
}

INSTANTIATE_TEST_SUITE_P(Breiten, DiagrammBreite,
                         ::testing::Values(WidthCase{120, 0}, WidthCase{150, 0}, WidthCase{151, 1},
                                           WidthCase{624, 5}, WidthCase{650, 5}, WidthCase{651, 6},
                                           WidthCase{1050, 9}, WidthCase{1051, 10}, WidthCase{1300, 10}));

TEST_F(DiagrammTest, NarrowDiagramHasNoTimeLabels)
{
    const Canvas &c = draw(150, 593);
    Canvas expected(c.size());
    for (const Label &l : labelsFor(150, 593, 54))
        expected.textOut(l.x, l.y, l.text);
    // Below the axis only "Zeit" is written; without any time label the rows
    // under the axis match a canvas holding just the frame's own labels.
    for (int y = 573; y < 593; ++y)
        for (int x = 31; x < 150; ++x)
            EXPECT_EQ(c.pixel(x, y), expected.pixel(x, y)) << "at " << x << ", " << y;
}

TEST_F(DiagrammTest, RedrawingErasesTheTraces)
{
    Canvas &c = draw(624, 593);
    c.setPenColor(colors::red);
    c.moveTo(30, 558);
    c.lineTo(400, 20);
    c.setPenColor(colors::blue);
    c.moveTo(30, 20);
    c.lineTo(620, 590);

    ZeichneDiagramm(m_graph);
    for (int y = 0; y < 593; ++y)
        for (int x = 0; x < 624; ++x) {
            const QRgb p = c.pixel(x, y);
            ASSERT_TRUE(p != colors::red && p != colors::blue) << "trace left at " << x << ", " << y;
        }
    EXPECT_EQ(c.penColor().rgb(), colors::black);
}

TEST_F(DiagrammTest, SizesComeFromTheImageNotFromTheCanvas)
{
    Canvas &c = draw(624, 593);
    m_graph.setWidth(300);
    ZeichneDiagramm(m_graph);
    ASSERT_EQ(c.size(), QSize(624, 593));

    // The new frame is wiped and drawn up to the image's new width: its time
    // axis reaches column 280, the grid columns 130 and 230...
    EXPECT_EQ(c.pixel(280, 563), colors::black);
    for (int x = 281; x < 300; ++x)
        EXPECT_EQ(c.pixel(x, 563), colors::white) << "column " << x;
    for (int x : {130, 230})
        EXPECT_GT(timeLineDots(c, x), 0) << "column " << x;
    // ...while the hidden part keeps what the first frame drew there.
    for (int x = 300; x <= 604; ++x) {
        if ((x - 130) % 100 != 0) {
            EXPECT_EQ(c.pixel(x, 563), colors::black) << "column " << x;
        }
    }
    EXPECT_GT(timeLineDots(c, 530), 0);
}

TEST_F(DiagrammTest, SurfaceGrowsToAnImageThatGrewAndDrawsTheWholeFrame)
{
    Canvas &c = draw(400, 300);
    c.setPenColor(QColor(colors::red));
    c.moveTo(40, 150);
    c.lineTo(390, 150);
    draw(624, 593);
    ASSERT_EQ(c.size(), QSize(624, 593));

    // The same picture as on a surface made at that size: the time axis at
    // row 563 to its arrow, the grid down to row 506, no trace left over.
    platform::Image fresh{m_host};
    fresh.setBounds(0, 0, 624, 593);
    ZeichneDiagramm(fresh);
    EXPECT_TRUE(c.image() == fresh.canvas().image());
    EXPECT_EQ(c.pixel(604, 563), colors::black);
    EXPECT_GT(timeLineDots(c, 530), 0);

    // A smaller image leaves the surface as large as it was.
    draw(300, 200);
    EXPECT_EQ(c.size(), QSize(624, 593));
}

// The trace's places as the frame draws them: tick 0 on the distance axis,
// one column per tick of 0.05 s so that every 100th tick meets a time grid
// line (5 s apart), and the trace rows of 1000 m and 0 m on the top grid row
// and on the time axis, for a diagram as high as the track.
struct Groesse
{
    int w;
    int h;
};

void PrintTo(const Groesse &g, std::ostream *os)
{
    *os << g.w << " x " << g.h;
}

class DiagrammSpur : public DiagrammTest, public ::testing::WithParamInterface<Groesse>
{
};

TEST_P(DiagrammSpur, TicksAndTrackEndsLieOnTheDrawnAxesAndGrid)
{
    const Groesse g = GetParam();
    const Canvas &c = draw(g.w, g.h);

    // The distance axis: the one column left of the first grid line painted
    // from below its arrowhead down to the time axis.
    std::vector<int> achse;
    for (int x = 0; x < 100; ++x) {
        bool gemalt = true;
        for (int y = 25; y < g.h - 30 && gemalt; ++y)
            gemalt = c.pixel(x, y) != colors::white;
        if (gemalt)
            achse.push_back(x);
    }
    ASSERT_EQ(achse.size(), 1u);
    EXPECT_EQ(zeitspalte(0), achse[0]);

    // The time grid lines start with a dot in the top row.
    std::vector<int> raster;
    for (int x = 0; x < g.w; ++x)
        if (c.pixel(x, 0) == colors::gray)
            raster.push_back(x);
    ASSERT_FALSE(raster.empty());
    constexpr int takteJeRasterlinie = 100; // 5 s of 0.05 s
    for (std::size_t i = 0; i < raster.size(); ++i)
        EXPECT_EQ(zeitspalte(takteJeRasterlinie * static_cast<int>(i + 1)), raster[i])
            << "time grid line " << i;

    // Rows in a column between the distance axis and the first time grid line.
    int oben = -1;
    int unten = -1;
    for (int y = 0; y < g.h; ++y) {
        if (c.pixel(80, y) == colors::white)
            continue;
        if (oben < 0)
            oben = y;
        unten = y;
    }
    EXPECT_EQ(spurpunkt(MeterZuZeile(g.h, Erweitert(1000))), oben);
    EXPECT_EQ(spurpunkt(MeterZuZeile(g.h, Erweitert(0))), unten);
}

INSTANTIATE_TEST_SUITE_P(Groessen, DiagrammSpur,
                         ::testing::Values(Groesse{624, 593}, Groesse{400, 300}, Groesse{1000, 750}));

} // namespace
