// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Canvas.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <QFontMetrics>
#include <QImage>
#include <QRegion>

#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "platform/Colors.h"
#include "platform/Fonts.h"
#include "support/Probes.h"

namespace {

using platform::Canvas;
namespace colors = platform::colors;
using i64 = std::int64_t;

constexpr QRgb background = qRgb(0, 128, 0); // what lies beneath before a test draws
// Background, brush and pen differ, so a pixel's colour tells whether it was left alone, filled or
// outlined.
constexpr QRgb brushColour = qRgb(255, 255, 0);
constexpr QRgb penColour = colors::red;

// Coordinates are 64 bits wide because a line between the ends of the int range is up to 2³²−1
// steps long, more than an int can hold.
struct LinePixel
{
    i64 x;
    i64 y;
    i64 index; // steps from the line's start, for the dot pattern
};

// The textbook incremental Bresenham with the midpoint decision: the minor
// coordinate steps when the line at the next major position lies at or beyond
// the midpoint between the two candidate pixels. The end point is left out.
std::vector<LinePixel> bresenham(QPoint from, QPoint to)
{
    std::vector<LinePixel> pixels;
    // Widening before the subtraction matters: INT_MAX − INT_MIN overflows an int.
    const i64 dx = i64(to.x()) - from.x();
    const i64 dy = i64(to.y()) - from.y();
    // At exactly 45 degrees x counts as the major axis; both coordinates then step together.
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    // n is the number of steps and also of pixels, since the end is left out. A line of zero
    // length has n = 0 and yields none.
    const i64 n = xMajor ? std::abs(dx) : std::abs(dy);
    const i64 a = xMajor ? std::abs(dy) : std::abs(dx);
    const i64 sx = dx < 0 ? -1 : 1;
    const i64 sy = dy < 0 ? -1 : 1;
    i64 x = from.x();
    i64 y = from.y();
    // This is the midpoint test scaled by 2n to stay in integers. From (0, 0) to (4, 2), n = 4 and
    // a = 2, so it starts at 0 and y steps at once; the pixels are (0, 0), (1, 1), (2, 1) and (3,
    // 2).
    i64 decision = 2 * a - n;
    for (i64 i = 0; i < n; ++i) {
        pixels.push_back({x, y, i});
        // The >= decides ties: a line exactly halfway between two pixels takes the one further
        // from its start. With > the pixels at ties would differ.
        if (decision >= 0) {
            (xMajor ? y : x) += xMajor ? sy : sx;
            decision -= 2 * n;
        }
        decision += 2 * a;
        (xMajor ? x : y) += xMajor ? sx : sy;
    }
    return pixels;
}

// The pixels of a line that fall on a w×h bitmap, one direct evaluation per
// column (or row) of the bitmap, for lines far too long to walk: pixel i lies
// i·a/n minor steps from the start, rounded half up.
std::vector<LinePixel> visiblePixels(QPoint from, QPoint to, QSize size)
{
    // The loop runs over the bitmap's columns or rows instead of the line's steps, so a line of
    // four billion steps costs no more than a short one.
    std::vector<LinePixel> pixels;
    const i64 dx = i64(to.x()) - from.x();
    const i64 dy = i64(to.y()) - from.y();
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const i64 n = xMajor ? std::abs(dx) : std::abs(dy);
    const i64 a = xMajor ? std::abs(dy) : std::abs(dx);
    const i64 sMajor = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const i64 sMinor = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const i64 major0 = xMajor ? from.x() : from.y();
    const i64 minor0 = xMajor ? from.y() : from.x();
    const i64 majorExtent = xMajor ? size.width() : size.height();
    const i64 minorExtent = xMajor ? size.height() : size.width();
    for (i64 m = 0; m < majorExtent; ++m) {
        // Multiplying by the direction turns a bitmap position into steps from the start: for a
        // line going left from x = 20, column 17 is step (17 − 20) · −1 = 3.
        const i64 i = (m - major0) * sMajor;
        // Positions before the start or from the end point on are not on the line. This also skips
        // every position when n is 0, which keeps the division below from dividing by zero.
        if (i < 0 || i >= n)
            continue;
        // 2·i·a can reach about 2⁶⁵, too much for 64 bits. Adding n before dividing by 2n rounds
        // half up: with n = 4 and a = 2, step 1 gives (4 + 4) / 8 = 1 and step 3 gives (12 + 4) /
        // 8 = 2.
        const __int128 twice = __int128(2) * i * a + n;
        // The sign is applied after the rounding, so ties go away from the start in both
        // directions, as in bresenham().
        const i64 minor = minor0 + sMinor * i64(twice / (2 * __int128(n)));
        if (minor < 0 || minor >= minorExtent)
            continue;
        // Major and minor are turned back into x and y. The index is kept because the dot pattern
        // counts from the line's start and not from the bitmap's edge.
        pixels.push_back(xMajor ? LinePixel{m, minor, i} : LinePixel{minor, m, i});
    }
    return pixels;
}

// A canvas of a known background, pen and brush, with a copy of its pixels
// that each test paints by its own rules and compares.
class CanvasFixture : public ::testing::Test
{
protected:
    // The default size of 24 × 18 is written out again in the loops of the rectangle test and
    // bounds the line cases; change them together.
    explicit CanvasFixture(QSize size = QSize(24, 18)) : m_canvas(size) { reset(); }

    // Clears the canvas by drawing on it: with pen and brush both in the background colour, one
    // rectangle over the whole int range covers every pixel. It leaves a solid red pen and a
    // yellow brush but does not set the current point, so a test that needs one calls moveTo
    // itself.
    void reset()
    {
        m_canvas.setBrushColor(QColor(background));
        m_canvas.setPenColor(QColor(background));
        m_canvas.setPenStyle(Canvas::PenStyle::Solid);
        m_canvas.rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
        m_canvas.setBrushColor(QColor(brushColour));
        m_canvas.setPenColor(QColor(penColour));
        // The copy supplies size and format, and the fill sets its pixels independently of the
        // canvas. A canvas that failed to clear itself would therefore show up as a difference.
        m_expected = m_canvas.image().copy();
        m_expected.fill(background);
    }

    // Pixels outside the bitmap are dropped, so tests can state the unclipped shape. The range is
    // checked in 64 bits, before the coordinates are narrowed to int.
    void expectPixel(i64 x, i64 y, QRgb colour)
    {
        if (x >= 0 && y >= 0 && x < m_expected.width() && y < m_expected.height())
            m_expected.setPixel(int(x), int(y), colour);
    }

    void expectLine(const std::vector<LinePixel> &pixels, bool dotted)
    {
        // Odd steps are the gaps of a dotted line. They are expected in the brush colour, so a
        // dotted pen paints its gaps too and does not leave the background showing.
        for (const LinePixel &p : pixels)
            expectPixel(p.x, p.y, dotted && (p.index & 1) ? brushColour : penColour);
    }

    // The first pixel that differs, or nothing when the canvas is as expected.
    std::string firstDifference() const
    {
        // The expected pixel's alpha is forced to opaque before the comparison, so the alpha
        // stored in the reference plays no part. Tests compare the result with "", so a mismatch
        // prints the position and both colours.
        for (int y = 0; y < m_expected.height(); ++y)
            for (int x = 0; x < m_expected.width(); ++x)
                if (m_canvas.pixel(x, y) != (m_expected.pixel(x, y) | 0xff000000u))
                    return QStringLiteral("(%1, %2) is %3, expected %4")
                        .arg(x)
                        .arg(y)
                        .arg(QColor(m_canvas.pixel(x, y)).name(), QColor(m_expected.pixel(x, y)).name())
                        .toStdString();
        return {};
    }

    Canvas m_canvas;
    QImage m_expected;
};

// --- a new canvas -----------------------------------------------------------

TEST(CanvasInitial, IsWhiteWithBlackSolidPenWhiteBrushAndDefaultFont)
{
    Canvas c(QSize(7, 5));
    EXPECT_EQ(c.size(), QSize(7, 5));
    EXPECT_EQ(c.penColor(), QColor(Qt::black));
    EXPECT_EQ(c.penStyle(), Canvas::PenStyle::Solid);
    EXPECT_EQ(c.brushColor(), QColor(Qt::white));
    EXPECT_EQ(c.fontColor(), colors::windowText());
    EXPECT_EQ(c.font(), platform::defaultCanvasFont());
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            ASSERT_EQ(c.pixel(x, y), colors::white) << x << ", " << y;
}

TEST(CanvasInitial, EmptyBitmapTakesEveryOperationAndPaintsNothing)
{
    Canvas c(QSize(0, 0));
    int calls = 0;
    // The handler is set before any drawing, so a report from any of the four calls below would be
    // counted.
    c.setChangedHandler([&](const QRect &) { ++calls; });
    c.rectangle(-5, -5, 5, 5);
    c.moveTo(-3, -3);
    c.lineTo(3, 3);
    c.textOut(0, 0, QStringLiteral("Weg"));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(c.size(), QSize(0, 0));
}

// --- rectangle --------------------------------------------------------------

struct RectCase
{
    const char *name;
    // x2 and y2 are exclusive: 3, 2, 10, 9 covers columns 3 to 9 and rows 2 to 8.
    int x1, y1, x2, y2;
    Canvas::PenStyle style;
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class CanvasRectangle : public CanvasFixture, public ::testing::WithParamInterface<RectCase>
{
};

// Rows y1..y2−1 and columns x1..x2−1 filled with the brush, their outermost
// rows and columns with the pen; a dotted outline alternates dot and gap
// along the closed path that starts with a dot at the top-left corner.
TEST_P(CanvasRectangle, FillsWithTheBrushAndOutlinesWithThePen)
{
    const RectCase rc = GetParam();
    m_canvas.setPenStyle(rc.style);
    m_canvas.rectangle(rc.x1, rc.y1, rc.x2, rc.y2);

    // In 64 bits x2 − x1 and the walk along the outline cannot overflow, even for corners at
    // INT_MIN and INT_MAX.
    const i64 x1 = rc.x1, y1 = rc.y1, x2 = rc.x2, y2 = rc.y2;
    // Empty and inverted rectangles expect an untouched canvas; the corners are not swapped into
    // order.
    if (x2 > x1 && y2 > y1) {
        // Limiting the loops to the bitmap keeps the cases with int extremes from walking billions
        // of pixels.
        for (i64 y = std::max<i64>(y1, 0); y < std::min<i64>(y2, 18); ++y)
            for (i64 x = std::max<i64>(x1, 0); x < std::min<i64>(x2, 24); ++x)
                expectPixel(x, y, brushColour);
        if (rc.style == Canvas::PenStyle::Solid) {
            // The bounds reach one pixel past the bitmap on either side, which does no harm
            // because expectPixel drops what lies outside.
            for (i64 x = std::max<i64>(x1, -1); x < std::min<i64>(x2, 25); ++x) {
                expectPixel(x, y1, penColour);
                expectPixel(x, y2 - 1, penColour);
            }
            for (i64 y = std::max<i64>(y1, -1); y < std::min<i64>(y2, 19); ++y) {
                expectPixel(x1, y, penColour);
                expectPixel(x2 - 1, y, penColour);
            }
        } else {
            // Walk the outline: right along the top, down the right side, left
            // along the bottom, up the left side.
            i64 x = x1, y = y1, step = 0;
            // Reads the parity first and then counts on, so the first pixel visited, the top-left
            // corner, is a dot.
            auto visit = [&] { expectPixel(x, y, (step++ & 1) ? brushColour : penColour); };
            // With one row or column the way out and the way back would cover the same pixels, and
            // the second pass would overwrite the first with another phase. Such a rectangle is
            // walked once, from its start to its end.
            if (x2 - x1 == 1 || y2 - y1 == 1) {
                for (y = y1; y < y2; ++y)
                    for (x = x1; x < x2; ++x)
                        visit();
            } else {
                // The four legs stop one short of their corner and leave it to the next, so no
                // pixel is visited twice. A 10 × 6 outline takes 9 + 5 + 9 + 5 = 28 steps; the
                // total is even for any size, so the last pixel is a gap and the pattern closes.
                for (; x < x2 - 1; ++x)
                    visit();
                for (; y < y2 - 1; ++y)
                    visit();
                for (; x > x1; --x)
                    visit();
                for (; y > y1; --y)
                    visit();
            }
        }
    }
    EXPECT_EQ(firstDifference(), "");
}

constexpr Canvas::PenStyle solid = Canvas::PenStyle::Solid;
constexpr Canvas::PenStyle dot = Canvas::PenStyle::Dot;

// In DottedClippedKeepsPhase the top edge starts at −1000001, so column 0 is step 1000001, an odd
// one, and must be a gap. Starting the pattern anew at the bitmap's edge would make it a dot. The
// int extremes appear with solid outlines because the dotted reference walks the whole path.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasRectangle,
    ::testing::Values(RectCase{"Inside", 3, 2, 10, 9, solid}, RectCase{"OnePixel", 5, 5, 6, 6, solid},
                      RectCase{"OneColumn", 4, 1, 5, 12, solid}, RectCase{"OneRow", 2, 7, 20, 8, solid},
                      RectCase{"TwoByTwo", 0, 0, 2, 2, solid}, RectCase{"Empty", 4, 4, 4, 9, solid},
                      RectCase{"Inverted", 9, 9, 3, 3, solid}, RectCase{"WholeBitmap", 0, 0, 24, 18, solid},
                      RectCase{"OverTheEdges", -3, -2, 30, 25, solid},
                      RectCase{"OffTheTopLeft", -10, -10, 3, 4, solid},
                      RectCase{"OutsideRight", 24, 0, 40, 18, solid},
                      RectCase{"Int32Extremes", INT_MIN, INT_MIN, INT_MAX, INT_MAX, solid},
                      RectCase{"EdgesNearInt32Limits", INT_MIN, 3, 9, INT_MAX, solid},
                      RectCase{"DottedEvenSides", 2, 2, 12, 8, dot},
                      RectCase{"DottedOddSides", 1, 3, 10, 14, dot},
                      RectCase{"DottedOneColumn", 6, 1, 7, 11, dot},
                      RectCase{"DottedClippedKeepsPhase", -1000001, 3, 11, 8, dot},
                      RectCase{"DottedOverTheEdges", -3, -4, 27, 21, dot}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CanvasFixture, RectangleLeavesTheCurrentPoint)
{
    m_canvas.moveTo(4, 5);
    m_canvas.rectangle(1, 1, 9, 9);
    // The probe reads the point directly. If rectangle moved it, a following lineTo would start in
    // the wrong place.
    EXPECT_EQ(testkit::CanvasProbe::currentPoint(m_canvas), QPoint(4, 5));
}

// --- lines ------------------------------------------------------------------

struct LineCase
{
    const char *name;
    QPoint from;
    QPoint to;
};

class CanvasLine : public CanvasFixture, public ::testing::WithParamInterface<LineCase>
{
};

TEST_P(CanvasLine, PaintsTheStartNotTheEndAndMovesTheCurrentPoint)
{
    const LineCase lc = GetParam();
    for (const Canvas::PenStyle style : {solid, dot}) {
        SCOPED_TRACE(style == solid ? "solid" : "dotted");
        // The second style needs a clean canvas and reference, or the pixels of the solid line
        // would mix with those of the dotted one.
        reset();
        m_canvas.setPenStyle(style);
        m_canvas.moveTo(lc.from.x(), lc.from.y());
        m_canvas.lineTo(lc.to.x(), lc.to.y());
        EXPECT_EQ(testkit::CanvasProbe::currentPoint(m_canvas), lc.to);
        expectLine(bresenham(lc.from, lc.to), style == dot);
        EXPECT_EQ(firstDifference(), "");
        // A line of zero length has the same start and end and paints nothing, so the check of the
        // start does not apply to it.
        if (lc.from != lc.to) {
            EXPECT_EQ(m_canvas.pixel(lc.from.x(), lc.from.y()), penColour) << "start not painted";
        }
        // Start and end are read straight from the canvas, so the cases of this suite must keep
        // both inside the bitmap.
        EXPECT_EQ(m_canvas.pixel(lc.to.x(), lc.to.y()), background) << "end painted";
    }
}

// Several lines also appear with their ends swapped, because the way back is not always the same
// pixels: HalfwayTie paints (1, 1) and (3, 2) at its ties, HalfwayTieBack (3, 1) and (1, 0). An
// implementation that swaps the ends to draw in one direction would fail here.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasLine,
    ::testing::Values(LineCase{"Right", {2, 5}, {20, 5}}, LineCase{"Left", {20, 5}, {2, 5}},
                      LineCase{"Down", {7, 1}, {7, 16}}, LineCase{"Up", {7, 16}, {7, 1}},
                      LineCase{"OneStep", {3, 3}, {4, 3}}, LineCase{"ZeroLength", {9, 9}, {9, 9}},
                      LineCase{"Diagonal", {1, 1}, {15, 15}}, LineCase{"AntiDiagonal", {15, 1}, {1, 15}},
                      LineCase{"ShallowRightDown", {0, 2}, {23, 9}},
                      LineCase{"ShallowLeftUp", {23, 9}, {0, 2}},
                      LineCase{"ShallowLeftDown", {22, 1}, {1, 6}}, LineCase{"SteepDown", {3, 0}, {8, 17}},
                      LineCase{"SteepUpLeft", {8, 17}, {3, 0}}, LineCase{"SteepUpRight", {2, 16}, {6, 1}},
                      LineCase{"TraceColumnDown", {10, 2}, {11, 15}},
                      LineCase{"TraceColumnUp", {10, 15}, {11, 2}}, LineCase{"HalfwayTie", {0, 0}, {4, 2}},
                      LineCase{"HalfwayTieBack", {4, 2}, {0, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CanvasFixture, ManyRandomShortLinesMatchTheReferenceBresenham)
{
    // The fixed seed repeats the same sequence in each run, so a failing line can be reproduced.
    std::mt19937 random(20240607);
    // The ranges reach 8 pixels beyond the bitmap on every side, so lines lie inside, cross an
    // edge or miss it altogether.
    std::uniform_int_distribution<int> xs(-8, 31);
    std::uniform_int_distribution<int> ys(-8, 25);
    for (int k = 0; k < 3000; ++k) {
        const QPoint from(xs(random), ys(random));
        const QPoint to(xs(random), ys(random));
        const bool dotted = k & 1;
        reset();
        m_canvas.setPenStyle(dotted ? dot : solid);
        m_canvas.moveTo(from.x(), from.y());
        m_canvas.lineTo(to.x(), to.y());
        expectLine(bresenham(from, to), dotted);
        // An ASSERT, not an EXPECT: the first bad line ends the test instead of filling the log
        // with up to 3000 failures.
        ASSERT_EQ(firstDifference(), "") << "line " << from.x() << "," << from.y() << " to " << to.x() << ","
                                         << to.y() << (dotted ? " dotted" : "");
        ASSERT_EQ(testkit::CanvasProbe::currentPoint(m_canvas), to);
    }
}

TEST_F(CanvasFixture, PolylineContinuesFromTheCurrentPoint)
{
    const std::vector<QPoint> points{{2, 2}, {20, 4}, {18, 15}, {3, 11}, {2, 2}};
    // The sole moveTo; the later segments start where the one before ended.
    m_canvas.moveTo(points[0].x(), points[0].y());
    for (size_t i = 1; i < points.size(); ++i) {
        m_canvas.lineTo(points[i].x(), points[i].y());
        // A segment leaves out its end, which the next one paints as its start. As the path
        // returns to its first point, no corner stays open.
        expectLine(bresenham(points[i - 1], points[i]), false);
    }
    EXPECT_EQ(firstDifference(), "");
}

// Long lines: the walked reference is still affordable at 200000 steps.
TEST_F(CanvasFixture, LongClippedLinesMatchTheWalkedReference)
{
    // The first two lines are at row 20, below the bitmap, when they pass its columns, so they
    // must leave it untouched. The last one reaches column 0 at step 200000 after exactly 200000 ·
    // 17 / 400000 = 8.5 rows; the tie rounds to 9, which puts the pixel in row 17 − 9 = 8.
    const std::vector<std::pair<QPoint, QPoint>> lines{{{-3, 20}, {200003, 27}},
                                                       {{200003, -7}, {-3, 20}},
                                                       {{5, -199999}, {9, 200000}},
                                                       {{20, 200000}, {3, -199990}},
                                                       {{-177777, -177770}, {177777, 177790}},
                                                       {{-200000, 17}, {200000, 0}}};
    for (const bool dotted : {false, true}) {
        for (const auto &[from, to] : lines) {
            reset();
            m_canvas.setPenStyle(dotted ? dot : solid);
            m_canvas.moveTo(from.x(), from.y());
            m_canvas.lineTo(to.x(), to.y());
            expectLine(bresenham(from, to), dotted);
            EXPECT_EQ(firstDifference(), "") << from.x() << "," << from.y() << " to " << to.x() << ","
                                             << to.y() << (dotted ? " dotted" : "");
        }
    }
}

// A line from row 500 to row 2·10⁹, or between the ends of the int32 range,
// paints what the unclipped line would show and costs only its visible pixels.
TEST(CanvasFarLines, MatchTheUnclippedLineAndCostOnlyTheirVisiblePixels)
{
    const QSize size(64, 48);
    Canvas c(size);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> insideX(0, size.width() - 1);
    std::uniform_int_distribution<int> insideY(0, size.height() - 1);
    std::uniform_int_distribution<int> far(-2'000'000'000, 2'000'000'000);
    std::uniform_int_distribution<int> extreme(0, 3);
    const int limits[] = {INT_MIN, INT_MAX, -2'000'000'000, 2'000'000'000};

    // The fixed cases come first and cover what random choice would hardly hit: the corners of the
    // int range, and almost level or upright lines across all of it.
    std::vector<std::pair<QPoint, QPoint>> lines{
        {{5, 500}, {7, 2'000'000'000}},           {{7, 2'000'000'000}, {5, 0}},
        {{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}}, {{INT_MAX, INT_MIN}, {INT_MIN, INT_MAX}},
        {{INT_MIN, 20}, {INT_MAX, 21}},           {{30, INT_MAX}, {31, INT_MIN}}};
    for (int k = 0; k < 10000; ++k) {
        const QPoint p(insideX(random), insideY(random));
        QPoint a(far(random), far(random));
        // Every fourth line gets one of the limits as the x of its far end, since a random draw
        // would rarely land on them.
        if (k % 4 == 0)
            a.setX(limits[extreme(random)]);
        // By k % 3 the point p inside the bitmap becomes the start of the line, its end, or
        // neither. A start far outside matters most for dots, whose phase must be carried over the
        // long invisible part.
        if (k % 3 == 0) {
            lines.push_back({p, a});
        } else if (k % 3 == 1) {
            lines.push_back({a, p});
        } else {
            const QPoint b(int(2 * i64(p.x()) - a.x()), int(2 * i64(p.y()) - a.y())); // through p
            lines.push_back({a, b});
        }
    }

    int visible = 0;
    std::vector<QRgb> colours{colors::red, colors::blue, colors::navy};
    // Walking these lines pixel by pixel would take hours, far beyond the
    // test's time-out; clipped, they take milliseconds (bench_canvas).
    for (size_t k = 0; k < lines.size(); ++k) {
        c.setPenColor(QColor(colours[k % colours.size()]));
        c.setPenStyle(k & 1 ? dot : solid);
        c.moveTo(lines[k].first.x(), lines[k].first.y());
        c.lineTo(lines[k].second.x(), lines[k].second.y());
    }

    // Check a sample one by one against the unclipped line's pixels.
    for (size_t k = 0; k < lines.size(); k += 97) {
        const auto [from, to] = lines[k];
        c.setBrushColor(QColor(background));
        c.setPenColor(QColor(background));
        c.setPenStyle(solid);
        // Clears what the earlier lines left; pen and brush share the background colour here, so
        // the outline does not show.
        c.rectangle(0, 0, size.width(), size.height());
        c.setBrushColor(QColor(brushColour));
        c.setPenColor(QColor(penColour));
        const bool dotted = k & 1;
        c.setPenStyle(dotted ? dot : solid);
        c.moveTo(from.x(), from.y());
        c.lineTo(to.x(), to.y());
        ASSERT_EQ(testkit::CanvasProbe::currentPoint(c), to);

        // In Format_RGB32 pixel() returns opaque colours, so they can be compared with the canvas
        // directly.
        QImage expected(size, QImage::Format_RGB32);
        expected.fill(background);
        const std::vector<LinePixel> pixels = visiblePixels(from, to, size);
        visible += int(pixels.size());
        for (const LinePixel &px : pixels)
            expected.setPixel(int(px.x), int(px.y), dotted && (px.index & 1) ? brushColour : penColour);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                ASSERT_EQ(c.pixel(x, y), expected.pixel(x, y))
                    << "line " << k << " from " << from.x() << "," << from.y() << " to " << to.x() << ","
                    << to.y() << " at " << x << "," << y;
    }
    // Guards against an empty test: if the sampled lines missed the bitmap, all the comparisons
    // above would hold for a blank canvas.
    EXPECT_GT(visible, 1000) << "the sample should cross the bitmap";
}

// --- text -------------------------------------------------------------------

TEST(CanvasText, FillsItsBoxWithTheBrushAndMovesTheCurrentPoint)
{
    Canvas c(QSize(80, 30));
    c.setBrushColor(QColor(background));
    c.setPenColor(QColor(background));
    c.rectangle(0, 0, 80, 30);
    c.setBrushColor(QColor(brushColour));
    c.setFontColor(QColor(colors::blue));
    const QString text = QStringLiteral("Weg 10s");
    const QFontMetrics metrics(c.font());
    // The position given to textOut is the top left of the box, not the baseline. The width is the
    // advance of the text and the height that of the font.
    const QRect box(3, 4, metrics.horizontalAdvance(text), metrics.height());
    // At least one column and one row of background must remain beyond the box, or painting too
    // far right or down could not be noticed. In 80 columns the last is 79, so the box must end
    // before it.
    ASSERT_LT(box.right(), 79);
    ASSERT_LT(box.bottom(), 29);
    c.textOut(box.x(), box.y(), text);
    // The point moves right by the text's advance and stays at the top, so a further text placed
    // there joins on.
    EXPECT_EQ(testkit::CanvasProbe::currentPoint(c), QPoint(box.x() + box.width(), box.y()));

    int glyphPixels = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 80; ++x) {
            const QRgb p = c.pixel(x, y);
            if (!box.contains(x, y)) {
                ASSERT_EQ(p, background) << "painted outside the box at " << x << "," << y;
                continue;
            }
            // Exact pixels: brush or font colour, never a blend.
            ASSERT_TRUE(p == brushColour || p == colors::blue)
                << x << "," << y << " " << QColor(p).name().toStdString();
            // The comparison counts as 0 or 1.
            glyphPixels += p == colors::blue;
        }
    }
    // A box filled with brush alone would pass the checks so far; this asks for real glyphs.
    EXPECT_GT(glyphPixels, 20);
}

TEST(CanvasText, EmptyTextPaintsNothingAndKeepsThePoint)
{
    Canvas c(QSize(20, 20));
    int calls = 0;
    c.setChangedHandler([&](const QRect &) { ++calls; });
    c.setBrushColor(QColor(background));
    // The text is empty but its position still counts: the current point goes to (5, 6), as the
    // check below expects.
    c.textOut(5, 6, QString());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(testkit::CanvasProbe::currentPoint(c), QPoint(5, 6));
    // White is the new canvas's own colour. A green pixel would mean that the brush was used for a
    // box of no width.
    EXPECT_EQ(c.pixel(5, 6), colors::white);
}

TEST(CanvasText, FarOffTextMovesThePointAndPaintsNothing)
{
    Canvas c(QSize(20, 20));
    const QFontMetrics metrics(c.font());
    const int width = metrics.horizontalAdvance(QStringLiteral("1000"));
    c.setBrushColor(QColor(background));
    // Far to the left the end of the text is still off the bitmap, and −2,000,000,000 + width
    // still fits an int.
    c.textOut(-2'000'000'000, 5, QStringLiteral("1000"));
    EXPECT_EQ(testkit::CanvasProbe::currentPoint(c), QPoint(-2'000'000'000 + width, 5));
    c.textOut(3, 2'000'000'000, QStringLiteral("1000"));
    EXPECT_EQ(testkit::CanvasProbe::currentPoint(c), QPoint(3 + width, 2'000'000'000));
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(c.pixel(x, y), colors::white);
}

// --- the changed rectangle --------------------------------------------------

struct ChangeCase
{
    const char *name;
    // Left empty in the text cases, which the test draws itself.
    std::function<void(Canvas &)> draw;
    std::optional<QRect> changed; // nothing: no call at all
    // For a text the box comes from the font, known once the application runs.
    const char *text = nullptr;
    QPoint textAt = {};
};

class CanvasChanged : public ::testing::TestWithParam<ChangeCase>
{
};

TEST_P(CanvasChanged, ReportsTheClippedRectangleItPainted)
{
    Canvas c(QSize(40, 30));
    std::vector<QRect> calls;
    c.setChangedHandler([&](const QRect &r) { calls.push_back(r); });
    const ChangeCase &cc = GetParam();
    std::optional<QRect> expected = cc.changed;
    // The parameters are built before the application runs, when there is no font to measure yet.
    // So the box is worked out here and cut to the 40 × 30 bitmap.
    if (cc.text) {
        c.textOut(cc.textAt.x(), cc.textAt.y(), QString::fromLatin1(cc.text));
        const QFontMetrics metrics(c.font());
        const QString text = QString::fromLatin1(cc.text);
        expected =
            QRect(cc.textAt, QSize(metrics.horizontalAdvance(text), metrics.height())) & QRect(0, 0, 40, 30);
    } else {
        cc.draw(c);
    }
    if (!expected) {
        EXPECT_TRUE(calls.empty());
        return;
    }
    // One drawing call makes one report, even when the shape has both a filling and an outline.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], *expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasChanged,
    ::testing::Values(
        ChangeCase{"Rectangle", [](Canvas &c) { c.rectangle(3, 4, 10, 12); }, QRect(3, 4, 7, 8)},
        ChangeCase{"RectangleClipped", [](Canvas &c) { c.rectangle(-5, 20, 100, INT_MAX); },
                   QRect(0, 20, 40, 10)},
        ChangeCase{"RectangleOutside", [](Canvas &c) { c.rectangle(40, 0, 50, 10); }, std::nullopt},
        ChangeCase{"RectangleEmpty", [](Canvas &c) { c.rectangle(5, 5, 5, 10); }, std::nullopt},
        ChangeCase{"LineDownLeft",
                   [](Canvas &c) {
                       c.moveTo(20, 3);
                       // The end (12, 19) is not painted, yet column 12 is in the rectangle: at
                       // step 15 of 16 the line has moved 15 · 8 / 16 = 7.5 columns, rounded to 8.
                       // The rows stop at 18.
                       c.lineTo(12, 19);
                   },
                   QRect(QPoint(12, 3), QPoint(20, 18))},
        ChangeCase{"TraceSegmentFromFarAbove",
                   [](Canvas &c) {
                       c.moveTo(7, -2'000'000'000);
                       // The line changes from column 7 to 8 halfway, near row −1,000,000,000. In
                       // the visible rows 0 to 29 it is already in column 8, and the report must
                       // not include column 7.
                       c.lineTo(8, 500);
                   },
                   QRect(QPoint(8, 0), QPoint(8, 29))},
        ChangeCase{"LineOutside",
                   [](Canvas &c) {
                       c.moveTo(-10, -10);
                       c.lineTo(50, -1);
                   },
                   std::nullopt},
        ChangeCase{"ZeroLengthLine",
                   [](Canvas &c) {
                       c.moveTo(5, 5);
                       c.lineTo(5, 5);
                   },
                   std::nullopt},
        ChangeCase{"MoveOnly", [](Canvas &c) { c.moveTo(5, 5); }, std::nullopt},
        ChangeCase{"Text", {}, std::nullopt, "Zeit", QPoint(2, 3)},
        ChangeCase{"TextClipped", {}, std::nullopt, "Zeit", QPoint(-4, 25)}),
    [](const auto &info) { return std::string(info.param.name); });

struct GrowCase
{
    const char *name;
    QSize from;
    QSize to;
    // Width and height grow independently, each to the larger of old and wanted: 40 × 30 asked for
    // 64 × 10 becomes 64 × 30.
    QSize grown;
};

void PrintTo(const GrowCase &g, std::ostream *os)
{
    *os << g.name;
}

class CanvasGrow : public ::testing::TestWithParam<GrowCase>
{
};

TEST_P(CanvasGrow, KeepsItsPixelsAndToolsAndFillsTheNewAreaWhite)
{
    const GrowCase &g = GetParam();
    Canvas c(g.from);
    c.setBrushColor(QColor(brushColour));
    c.setPenColor(QColor(penColour));
    c.setPenStyle(Canvas::PenStyle::Dot);
    c.setFontColor(QColor(colors::navy));
    // A dotted outline and a filling give the old area a pattern, so pixels shifted or lost while
    // growing are noticed.
    c.rectangle(0, 0, g.from.width(), g.from.height());
    c.moveTo(7, 3);
    // Taken before the growth, as the reference for the old area.
    const QImage before = c.image();
    QRect changed;
    // Reports are united, so the test accepts the new area in one piece or in several.
    c.setChangedHandler([&](const QRect &r) { changed |= r; });

    c.growTo(g.to);
    ASSERT_EQ(c.size(), g.grown);
    for (int y = 0; y < g.grown.height(); ++y)
        for (int x = 0; x < g.grown.width(); ++x) {
            const QRgb expected = before.rect().contains(x, y) ? before.pixel(x, y) : colors::white;
            ASSERT_EQ(c.pixel(x, y), expected) << "at " << x << ", " << y;
        }
    // The view learns of the new area only.
    const QRegion added = QRegion(QRect(QPoint(), g.grown)) - QRegion(QRect(QPoint(), g.from));
    // For WiderOnly this is the strip of 24 × 30 at x = 40. When both sides grow, the new area is
    // L-shaped and its bounding rectangle is the whole canvas.
    EXPECT_EQ(changed, added.boundingRect());
    EXPECT_EQ(c.brushColor().rgb(), brushColour);
    EXPECT_EQ(c.penColor().rgb(), penColour);
    EXPECT_EQ(c.penStyle(), Canvas::PenStyle::Dot);
    EXPECT_EQ(c.fontColor().rgb(), colors::navy);
    EXPECT_EQ(testkit::CanvasProbe::currentPoint(c), QPoint(7, 3));

    // Drawing reaches the new area.
    c.setPenStyle(Canvas::PenStyle::Solid);
    c.moveTo(0, g.grown.height() - 1);
    // The end is exclusive, so aiming one past the last column makes the line paint the bottom
    // right pixel.
    c.lineTo(g.grown.width(), g.grown.height() - 1);
    EXPECT_EQ(c.pixel(g.grown.width() - 1, g.grown.height() - 1), penColour);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CanvasGrow,
                         ::testing::Values(GrowCase{"Both", {40, 30}, {64, 50}, {64, 50}},
                                           GrowCase{"WiderOnly", {40, 30}, {64, 30}, {64, 30}},
                                           GrowCase{"WiderButLower", {40, 30}, {64, 10}, {64, 30}},
                                           GrowCase{"HigherButNarrower", {40, 30}, {5, 45}, {40, 45}},
                                           GrowCase{"FromEmpty", {0, 0}, {12, 9}, {12, 9}}),
                         [](const ::testing::TestParamInfo<GrowCase> &info) {
                             return std::string(info.param.name);
                         });

// A surface that cannot be made: beyond the width QImage can address, or
// beyond the memory the process may take (a child process under an address
// space limit; AddressSanitizer needs more address space than any such limit).
#if defined(_WIN32)
using rlim_t = unsigned long long;
#endif

struct FailedGrowthCase
{
    const char *name;
    QSize to;
    rlim_t addressSpace; // 0: no limit
};

class CanvasGrowthFails : public ::testing::TestWithParam<FailedGrowthCase>
{
};

// The old surface, its drawing, and drawing on it clipped to it; in a child
// process, whose exit code says what it found (a crash ends it by a signal).
int keepsTheOldSurface(const FailedGrowthCase &c)
{
    // The exit codes tell the steps apart: 10 the limit could not be set, 11 the size changed, 12
    // the old drawing was lost or a change was reported, 13 drawing afterwards failed, 0 all is
    // well.
    Canvas canvas(QSize(40, 30));
    canvas.setPenColor(QColor(penColour));
    canvas.moveTo(0, 29);
    canvas.lineTo(40, 29);
    int changes = 0;
    // Set after the first line is drawn, so the count starts at 0 for the growth.
    canvas.setChangedHandler([&](const QRect &) { ++changes; });
#if !defined(_WIN32)
    // The limit comes after the canvas is made, so it is the growth that runs into it. Lowering
    // the hard limit as well cannot be undone without privileges, which is why this belongs in a
    // process of its own.
    if (c.addressSpace != 0) {
        const rlimit limit{c.addressSpace, c.addressSpace};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            return 10;
    }
#endif
    canvas.growTo(c.to);
    if (canvas.size() != QSize(40, 30))
        return 11;
    // Pixel (39, 29) is the last one of the line drawn above. A failed growth must not be reported
    // as a change.
    if (canvas.pixel(39, 29) != penColour || changes != 0)
        return 12;
    canvas.moveTo(10, 0);
    canvas.lineTo(10, 100000); // clipped to the 30 rows there are
    return canvas.pixel(10, 29) == penColour && changes > 0 ? 0 : 13;
}

TEST_P(CanvasGrowthFails, KeepsTheOldSurfaceAndDrawsOnIt)
{
#if defined(__SANITIZE_ADDRESS__)
    if (GetParam().addressSpace != 0)
        GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
#endif
#if defined(_WIN32)
    // Windows has neither fork() nor a limit of a process's address space:
    // the case without a limit runs in this process.
    if (GetParam().addressSpace != 0)
        GTEST_SKIP() << "no address space limit for a process on Windows";
    EXPECT_EQ(keepsTheOldSurface(GetParam()), 0);
#else
    // The child inherits the test's parameter and hands its finding back through the exit code,
    // since a failed EXPECT there would not reach this process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // _exit skips the static destructors and the flushing of output buffers that the child
    // inherited, which would otherwise run or print twice.
    if (child == 0)
        _exit(keepsTheOldSurface(GetParam()));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code, so this must be settled before the code is read.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
#endif
}

// At four bytes a pixel 30000 × 30000 takes 3,600,000,000 bytes, more than the limit of 3 · 2³⁰ =
// 3,221,225,472.
INSTANTIATE_TEST_SUITE_P(
    Failures, CanvasGrowthFails,
    ::testing::Values(FailedGrowthCase{"BeyondQImagesWidth", {1'000'000'000, 30}, 0},
                      FailedGrowthCase{"UnderThreeGigabytes", {30000, 30000}, rlim_t(3) << 30}),
    [](const ::testing::TestParamInfo<FailedGrowthCase> &info) { return std::string(info.param.name); });

TEST(CanvasGrowNever, ShrinksNorTellsOfAChange)
{
    Canvas c(QSize(40, 30));
    c.setPenColor(QColor(penColour));
    c.moveTo(0, 29);
    c.lineTo(40, 29);
    int changes = 0;
    c.setChangedHandler([&](const QRect &) { ++changes; });
    // The same size, a smaller one, an empty one and one with a negative width: none exceeds the
    // canvas in either direction, so growTo has nothing to do.
    for (const QSize to : {QSize(40, 30), QSize(10, 10), QSize(0, 0), QSize(-5, 30)})
        c.growTo(to);
    EXPECT_EQ(c.size(), QSize(40, 30));
    EXPECT_EQ(c.pixel(39, 29), penColour);
    EXPECT_EQ(changes, 0);
}

} // namespace
