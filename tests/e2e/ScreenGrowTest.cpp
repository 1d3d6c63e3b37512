// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows on a real X screen whose size changes (xrandr on
// Xvfb, openbox framing the windows): the dialog opened on a small screen is
// cut to it, and once the screen is large again it has its own size back,
// "fertig" whole on the screen as the button draws itself.
#include "DataFixture.h"

#include "support/WaitUntil.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QWidget>

#include <string>

#include "ui/DataUnit.h"
#include "ui/MainUnit.h"

namespace {

// Runs xrandr; a call that may fail says nothing when it does.
bool xrandr(const QStringList &arguments, bool mayFail = false)
{
    QProcess process;
    if (mayFail)
        process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QStringLiteral("xrandr"), arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
        process.exitCode() == 0;
}

// Gives the screen's one output a mode of that size and the framebuffer the
// same size. Xvfb has only its start size as a mode; others are added.
bool setScreenSize(QSize size)
{
    const QString output = QGuiApplication::primaryScreen()->name();
    const QString mode = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    const QString w = QString::number(size.width());
    const QString h = QString::number(size.height());
    // A mode made before is there already: the first two may fail.
    xrandr({"--newmode", mode, "0", w, "0", "0", "0", h, "0", "0", "0"}, true);
    xrandr({"--addmode", output, mode}, true);
    return xrandr({"--output", output, "--mode", mode, "--fb", mode});
}

QRect frameOf(const platform::Form &form)
{
    return QRect(form.left(), form.top(), form.width(), form.height());
}

// "left top width x height", for a failure's message.
std::string text(QRect r)
{
    return QStringLiteral("%1 %2 %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// Whether the window manager holds the window maximized, as it has told the
// X server: it may restore a window a while after Qt asked it to.
bool maximizedByWindowManager(const QWidget *window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {"-id", QString::number(window->winId()), "_NET_WM_STATE"});
    return !xprop.waitForFinished(-1) || xprop.readAllStandardOutput().contains("_NET_WM_STATE_MAXIMIZED");
}

QImage onScreen(QRect area)
{
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

class ScreenGrowTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        large = QGuiApplication::primaryScreen()->size();
        ASSERT_EQ(large, QSize(1280, 1024)) << "the road starts Xvfb at 1280 x 1024";
    }
    void TearDown() override { setScreenSize(large); }

    // Until the screen, and the window manager's work area on it, have the size.
    static bool screenIs(QSize size)
    {
        return testkit::waitUntil([size] {
            const QScreen *screen = QGuiApplication::primaryScreen();
            return screen->size() == size && screen->availableGeometry() == QRect(QPoint(0, 0), size);
        });
    }

    QSize large;
};

TEST_F(ScreenGrowTest, TheDialogOpenedOnASmallScreenHasItsOwnSizeAndWholeFertigOnceTheScreenGrows)
{
    const QSize small(600, 400);
    ASSERT_TRUE(setScreenSize(small));
    ASSERT_TRUE(screenIs(small));

    // Centred on the small screen, its top left corner at (36, 0), and cut to
    // the screen's height.
    oeffnen();
    const QRect own(36, 0, 528, 476);
    const QRect cut(36, 0, 528, 400);
    ASSERT_TRUE(testkit::waitUntil([this, cut] { return frameOf(dialog) == cut; }))
        << "on 600 x 400 the dialog's frame is " << text(frameOf(dialog));

    ASSERT_TRUE(setScreenSize(large));
    ASSERT_TRUE(screenIs(large));
    EXPECT_TRUE(testkit::waitUntil([this, own] { return frameOf(dialog) == own; }))
        << "on 1280 x 1024 the dialog's frame is " << text(frameOf(dialog));

    // The button on the screen is the button as it draws itself, every pixel.
    QWidget *fertig = dialog.Bfertig.widget();
    const QRect button(fertig->mapToGlobal(QPoint(0, 0)), fertig->size());
    ASSERT_TRUE(QRect(QPoint(0, 0), large).contains(button)) << "fertig lies at " << text(button);
    const QImage drawn = fertig->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(drawn.size(), button.size());
    EXPECT_TRUE(testkit::waitUntil([&] { return onScreen(button) == drawn; }))
        << "the screen shows another picture where fertig lies";

    const QString shots = qEnvironmentVariable("SCREEN_GROW_SHOTS");
    if (!shots.isEmpty() && QDir().mkpath(shots)) {
        QGuiApplication::primaryScreen()->grabWindow(0).save(shots + QStringLiteral("/screen-grown.png"));
        onScreen(button).save(shots + QStringLiteral("/screen-grown-fertig.png"));
    }
}

// Shrunk while the dialog is open, grown while it is closed: it has its own
// frame back when it is shown again.
TEST_F(ScreenGrowTest, TheDialogShrunkWhileOpenHasItsOwnFrameWhenShownAgainOnTheGrownScreen)
{
    oeffnen();
    const QRect own(376, 274, 528, 476); // centred on 1280 x 1024
    ASSERT_TRUE(testkit::waitUntil([this, own] { return frameOf(dialog) == own; }));

    const QSize small(600, 400);
    ASSERT_TRUE(setScreenSize(small));
    ASSERT_TRUE(screenIs(small));
    const QRect cut(72, 0, 528, 400);
    ASSERT_TRUE(testkit::waitUntil([this, cut] { return frameOf(dialog) == cut; }))
        << "on 600 x 400 the dialog's frame is " << text(frameOf(dialog));

    dialog.close(); // as its close box does
    ASSERT_TRUE(testkit::waitUntil([this] { return !dialog.visible(); }));
    ASSERT_TRUE(setScreenSize(large));
    ASSERT_TRUE(screenIs(large));
    oeffnen();
    EXPECT_TRUE(testkit::waitUntil([this, own] { return frameOf(dialog) == own; }))
        << "shown again on 1280 x 1024 the dialog's frame is " << text(frameOf(dialog));
}

// The main window in its normal state likewise.
TEST_F(ScreenGrowTest, TheMainWindowInItsNormalStateHasItsDesignedFrameBackOnceTheScreenGrows)
{
    mainform.window()->showNormal();
    const QRect designed(237, 110, 774, 661);
    ASSERT_TRUE(testkit::waitUntil([this, designed] {
        return !maximizedByWindowManager(mainform.window()) && frameOf(mainform) == designed;
    })) << "restored, the main window's frame is "
        << text(frameOf(mainform));

    const QSize small(600, 400);
    ASSERT_TRUE(setScreenSize(small));
    ASSERT_TRUE(screenIs(small));
    ASSERT_TRUE(testkit::waitUntil([this, small] { return frameOf(mainform) == QRect(QPoint(0, 0), small); }))
        << "on 600 x 400 the main window's frame is " << text(frameOf(mainform));

    ASSERT_TRUE(setScreenSize(large));
    ASSERT_TRUE(screenIs(large));
    EXPECT_TRUE(testkit::waitUntil([this, designed] { return frameOf(mainform) == designed; }))
        << "on 1280 x 1024 the main window's frame is " << text(frameOf(mainform));
}

} // namespace
