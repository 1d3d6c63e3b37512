// SPDX-License-Identifier: GPL-3.0-or-later
// The window manager maximizes the main window only after the title card's
// first centring: the card is centred in the maximized diagram all the same.
#include "Desktop.h"
#include "WindowPicture.h"

#include <QMainWindow>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

TEST(LateWindowManager, TheCardIsCentredInTheMaximizedDiagram)
{
    desktop::Programm p;
    QMainWindow *w = p.main().window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w->windowHandle(), testkit::patienceMs));
    ASSERT_TRUE(testkit::waitUntil([&] { return p.main().Timer2.interval() == 3000; }));
    const QSize vorher = p.main().IGraph.widget()->size();
    ASSERT_EQ(w->frameGeometry(), w->geometry()) << "a frame without a window manager";

    QProcess openbox;
    openbox.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    openbox.start(QStringLiteral("openbox"), {});
    ASSERT_TRUE(openbox.waitForStarted(testkit::patienceMs));
    ASSERT_TRUE(p.maximiert());
    EXPECT_NE(p.main().IGraph.widget()->size(), vorher);
    ASSERT_TRUE(p.main().Panel1.visible()) << "the card went before the window manager maximized";
    windowpicture::expectStart(p.main());
    EXPECT_EQ(p.main().Panel1.widget()->size(), QSize(431, 246));
    openbox.terminate();
    openbox.waitForFinished(testkit::patienceMs);
}

} // namespace
