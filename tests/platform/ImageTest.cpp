// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/WaitUntil.h"
#include "platform/Image.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include <QApplication>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPalette>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include "platform/Colors.h"
#include "support/Host.h"
#include "support/PaintSpy.h"
#include "support/BoxCloser.h"
#include "support/Grab.h"
#include "support/Probes.h"

namespace {

using platform::Canvas;
using platform::Image;
namespace colors = platform::colors;

// Magenta is neither drawn by a test nor the white of a blank bitmap, so a grabbed pixel of this
// colour shows the host where the image covers nothing.
constexpr QRgb hostColour = qRgb(255, 0, 255);

class ImageTest : public ::testing::Test
{
protected:
    // Pixel (x, y) of the image lies at (10 + x, 20 + y) in a grab of the host; the tests write
    // their sums that way.
    ImageTest() { m_image.setBounds(10, 20, 120, 80); }

    // Declared before the image, which is constructed on it; members go in reverse order, so the
    // image is destroyed first.
    testkit::Host m_host{QRect(40, 40, 300, 200), QColor(hostColour)};
    Image m_image{m_host};
};

TEST_F(ImageTest, CanvasIsMadeAtFirstUseWithTheSizeOfThatMoment)
{
    EXPECT_TRUE(testkit::paintsNothing(m_image.widget())) << "no bitmap before the first use";
    m_image.setBounds(10, 20, 150, 90);
    // The bitmap takes its size here, so it is 150 x 90 and not the 120 x 80 set by the fixture.
    Canvas &c = m_image.canvas();
    EXPECT_FALSE(testkit::paintsNothing(m_image.widget()));
    EXPECT_EQ(c.size(), QSize(150, 90));
    EXPECT_EQ(&m_image.canvas(), &c);

    // Later resizing leaves the bitmap and what it holds as they are.
    c.setBrushColor(QColor(colors::teal));
    // Drawn in the far corner: if setWidth(60) cut the bitmap, the pixel at (145, 85) would be
    // lost.
    c.rectangle(140, 80, 150, 90);
    m_image.setWidth(60);
    m_image.setHeight(400);
    EXPECT_EQ(m_image.canvas().size(), QSize(150, 90));
    m_image.setBounds(0, 0, 500, 500);
    EXPECT_EQ(m_image.canvas().size(), QSize(150, 90));
    EXPECT_EQ(m_image.canvas().pixel(145, 85), colors::teal);
}

TEST_F(ImageTest, GrowCanvasFollowsALargerControlAndNeverShrinks)
{
    m_image.growCanvas();
    ASSERT_FALSE(testkit::paintsNothing(m_image.widget())) << "growCanvas makes the bitmap";
    Canvas &c = m_image.canvas();
    EXPECT_EQ(c.size(), QSize(120, 80));
    c.setPenColor(QColor(colors::red));
    c.moveTo(0, 5);
    // The line ends at the old right edge, so after growing, column 119 must still be red and
    // column 120 blank white.
    c.lineTo(120, 5);

    m_image.setBounds(10, 20, 200, 150);
    m_host.hostWidget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host.hostWidget(), testkit::patienceMs));
    EXPECT_EQ(m_image.canvas().size(), QSize(120, 80)) << "only growCanvas grows it";
    m_image.growCanvas();
    EXPECT_EQ(&m_image.canvas(), &c);
    EXPECT_EQ(c.size(), QSize(200, 150));
    EXPECT_EQ(c.pixel(119, 5), colors::red);
    EXPECT_EQ(c.pixel(120, 5), colors::white);
    QTest::qWait(20);
    const QImage shot = m_host.hostWidget()->grab().toImage();
    EXPECT_EQ(shot.pixel(10 + 119, 20 + 5), colors::red);
    EXPECT_EQ(shot.pixel(10 + 150, 20 + 100), colors::white) << "the new area is shown";

    m_image.setBounds(10, 20, 60, 40);
    m_image.growCanvas();
    // The control is now 60 x 40, smaller than the bitmap both ways, and growCanvas changes
    // nothing.
    EXPECT_EQ(c.size(), QSize(200, 150));
    m_image.setBounds(10, 20, 100, 300);
    m_image.growCanvas();
    // Width and height grow separately: 100 is less than 200, so the width stays, while 300
    // exceeds 150 and becomes the height.
    EXPECT_EQ(c.size(), QSize(200, 300));
    EXPECT_EQ(c.pixel(119, 5), colors::red);
}

TEST_F(ImageTest, ControlOfNoSizeGetsAnEmptyCanvasThatLosesEveryDrawing)
{
    // One side of 0 is enough: a QSize of 0 x 80 counts as empty.
    m_image.setWidth(0);
    Canvas &c = m_image.canvas();
    EXPECT_TRUE(c.size().isEmpty());
    c.rectangle(0, 0, 10, 10);
    c.moveTo(0, 0);
    c.lineTo(5, 5);
    // The pen still moves to the end of the line although there is no pixel to draw on.
    EXPECT_EQ(testkit::CanvasProbe::currentPoint(c), QPoint(5, 5));
    m_image.setWidth(50);
    EXPECT_TRUE(m_image.canvas().size().isEmpty());
    const QImage shot = m_host.hostWidget()->grab().toImage();
    // The control is 50 wide again, but its canvas was made empty and stays so, and the host shows
    // through.
    EXPECT_EQ(shot.pixel(10 + 2, 20 + 2), hostColour);
}

TEST_F(ImageTest, ShowsTheBitmapUnscaledAndTheParentBesideIt)
{
    QImage before = m_host.hostWidget()->grab().toImage();
    EXPECT_EQ(before.pixel(15, 25), hostColour) << "no bitmap yet: the parent shows through";

    Canvas &c = m_image.canvas();
    c.setPenColor(QColor(colors::red));
    c.moveTo(0, 5);
    c.lineTo(120, 5);
    m_image.setBounds(10, 20, 200, 150); // now larger than its bitmap

    const QImage shot = m_host.hostWidget()->grab().toImage();
    EXPECT_EQ(shot.pixel(10 + 0, 20 + 5), colors::red);
    EXPECT_EQ(shot.pixel(10 + 119, 20 + 5), colors::red);
    EXPECT_EQ(shot.pixel(10 + 60, 20 + 40), colors::white);
    // Column 125 is inside the 200 wide control but past the 120 columns of the bitmap, as row 85
    // is past its 80 rows. A stretched bitmap would cover both points.
    EXPECT_EQ(shot.pixel(10 + 125, 20 + 5), hostColour) << "right of the bitmap";
    EXPECT_EQ(shot.pixel(10 + 60, 20 + 85), hostColour) << "below the bitmap";
}

TEST_F(ImageTest, RepaintsOnlyTheRectangleADrawingTouched)
{
    Canvas &c = m_image.canvas();
    // Installed before the window is shown, so that the first full paint is recorded and can be
    // waited for.
    testkit::PaintSpy spy(m_image.widget());
    m_host.hostWidget()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host.hostWidget(), testkit::patienceMs));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !spy.rects.empty(); }, testkit::patienceMs)); // the first full paint
    // Gives further paints caused by showing the window time to arrive, so that clear() drops them
    // too and only the drawing's own remain.
    QTest::qWait(50);
    spy.rects.clear();

    c.setPenColor(QColor(colors::blue));
    c.moveTo(40, 10);
    // The end point is not drawn: the line covers columns 40 and 41 and rows 10 to 29, which is
    // the rectangle of 2 x 20 at (40, 10).
    c.lineTo(41, 30);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !spy.rects.empty(); }, testkit::patienceMs));
    for (const QRect &r : spy.rects)
        EXPECT_EQ(r, QRect(40, 10, 2, 20));
}

class ImageClickTest : public ImageTest
{
protected:
    // The base constructor has already placed the image. No test of this fixture asks for the
    // canvas, so clicks must count without a bitmap.
    ImageClickTest()
    {
        m_image.setOnClick([this] { ++m_clicks; });
        m_host.hostWidget()->show();
    }
    int m_clicks = 0;
};

TEST_F(ImageClickTest, LeftPressAndReleaseOverTheImageIsAClick)
{
    QTest::mouseClick(m_image.widget(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(m_clicks, 1);
    QTest::mouseClick(m_image.widget(), Qt::LeftButton, {}, QPoint(5, 70));
    EXPECT_EQ(m_clicks, 2);
}

TEST_F(ImageClickTest, OtherButtonsAndReleasesOutsideAreNoClick)
{
    QTest::mouseClick(m_image.widget(), Qt::RightButton, {}, QPoint(30, 30));
    QTest::mousePress(m_image.widget(), Qt::LeftButton, {}, QPoint(30, 30));
    // x = 500 is beyond the width of 120, so the release falls outside although the press was
    // inside.
    QTest::mouseRelease(m_image.widget(), Qt::LeftButton, {}, QPoint(500, 30));
    EXPECT_EQ(m_clicks, 0);
}

// A double-click arrives from the window system as press, release, double-click
// and release, as QTest sends it through the window.
TEST_F(ImageClickTest, DoubleClickIsOneClickAndOnlyTheLeftButtonClicks)
{
    QWindow *window = m_host.hostWidget()->windowHandle();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, testkit::patienceMs));
    // The window needs host coordinates: (30, 30) in the image is (40, 50) in the host.
    const QPoint inImage = m_image.widget()->mapTo(m_host.hostWidget(), QPoint(30, 30));
    QTest::mouseDClick(window, Qt::LeftButton, {}, inImage);
    EXPECT_EQ(m_clicks, 1);
    QTest::mouseDClick(window, Qt::RightButton, {}, inImage);
    QTest::mouseDClick(window, Qt::MiddleButton, {}, inImage);
    EXPECT_EQ(m_clicks, 1);
    // Outlasts the double-click interval, so that the next press starts a new click and is not
    // joined to the ones before.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QTest::mouseClick(window, Qt::LeftButton, {}, inImage);
    EXPECT_EQ(m_clicks, 2);
}

TEST_F(ImageClickTest, FailingHandlerShowsTheErrorBoxAndLeavesWhatItChanged)
{
    m_image.setOnClick([this] {
        // Counted before the throw, so a count of 1 shows that the failure undoes nothing.
        ++m_clicks;
        throw std::runtime_error("Ungültige Eingabe");
    });
    // Must exist before the click, as the error box comes up while the click is being handled.
    testkit::BoxCloser closer;
    QTest::mouseClick(m_image.widget(), Qt::LeftButton, {}, QPoint(30, 30));
    EXPECT_EQ(m_clicks, 1);
    // The box shows the text of the exception with a full stop added.
    EXPECT_EQ(closer.text(), QStringLiteral("Ungültige Eingabe."));
}

} // namespace
