// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' frames and places as the window manager gives them: the main
// window restored to its designed bounds, the dialog centred in its designed
// frame, back from minimized in front, where the user left it, and the
// warning box centred on the screen with its frame.
#include "Desktop.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using desktop::settledFrame;

QRect screen()
{
    return QGuiApplication::primaryScreen()->geometry();
}

// Twice the frame's centre lies within 2 px of twice the screen's.
void expectCentred(QRect frame)
{
    const QRect s = screen();
    EXPECT_LE(std::abs(2 * frame.left() + frame.width() - s.width()), 2) << "across";
    EXPECT_LE(std::abs(2 * frame.top() + frame.height() - s.height()), 2) << "down";
}

TEST(MainWindow, RestoredFrameIsItsDesignAt120Ppi)
{
    if (desktop::ppi() != 120)
        GTEST_SKIP() << "designed for 120 ppi, checked in that run";
    desktop::Programm p;
    ASSERT_TRUE(p.maximiert());
    p.main().window()->showNormal();
    ASSERT_TRUE(testkit::waitUntil([&] { return !p.main().window()->isMaximized(); }));
    EXPECT_EQ(settledFrame(p.main().window()), QRect(237, 110, 774, 661));
}

// The dialog opened with "&Werte ändern" over the maximized main window, at
// its first frame.
class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(p.maximiert());
        p.main().ndern1.click();
        frame = settledFrame(d);
    }

    desktop::Programm p;
    QWidget *d = p.dialog().window();
    QRect frame;
};

TEST_F(DialogTest, FrameIsItsDesignCentredOnTheScreen)
{
    // A scale factor enlarges the dialog with the program; its frame's
    // extents may round by a pixel.
    EXPECT_EQ(d->devicePixelRatio(), desktop::userScale());
    if (desktop::userScale() == 1.0) {
        EXPECT_EQ(frame.size(), QSize(528, 476));
    } else {
        EXPECT_LE(std::abs(frame.width() - 528), 1) << frame.width();
        EXPECT_LE(std::abs(frame.height() - 476), 1) << frame.height();
    }
    expectCentred(frame);
}

TEST_F(DialogTest, ComesBackFromMinimizedInFrontAndActive)
{
    d->showMinimized();
    ASSERT_TRUE(testkit::waitUntil([&] { return d->isMinimized(); }));
    p.main().window()->activateWindow();
    p.main().ndern1.click();
    EXPECT_TRUE(testkit::waitUntil([&] { return !d->isMinimized() && d->isActiveWindow(); }))
        << "the dialog stayed minimized or inactive";
    EXPECT_EQ(settledFrame(d), frame);
}

TEST_F(DialogTest, KeepsThePlaceAndSizeItWasLeftWith)
{
    d->resize(560, 480);
    d->move(100, 80);
    const QRect moved = settledFrame(d);
    ASSERT_EQ(moved.topLeft(), QPoint(100, 80));
    p.dialog().BfertigClick();
    ASSERT_TRUE(testkit::waitUntil([&] { return !d->isVisible(); }));
    p.main().ndern1.click();
    EXPECT_EQ(settledFrame(d), moved);
}

TEST(WarningBox, CentredOnTheScreenWithItsFrame)
{
    desktop::Programm p;
    ASSERT_TRUE(p.maximiert());
    p.main().ndern1.click();
    p.dialog().BfertigClick();
    p.main().Fahrzeug11Click();
    p.main().Fahrzeug21Click();
    // Read once the box has its frame and has stopped moving, then closed.
    QRect frame;
    QTimer::singleShot(0, [&] {
        QWidget *box = nullptr;
        testkit::waitUntil([&] {
            box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            return box && box->isVisible();
        });
        ASSERT_NE(box, nullptr) << "no warning box";
        frame = settledFrame(box);
        box->close();
    });
    p.main().Start1Click();
    ASSERT_FALSE(frame.isNull()) << "the warning box had no frame";
    expectCentred(frame);
}

} // namespace
