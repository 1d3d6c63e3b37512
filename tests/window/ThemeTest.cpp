// SPDX-License-Identifier: GPL-3.0-or-later
// The program's colours under the desktop's theme, as Qt's platform theme
// hands it over (window.dark_desktop runs under Breeze Dark): the classic
// light ones whatever the theme, so every text stays readable.
#include "Desktop.h"

#include <algorithm>
#include <map>

#include <QMainWindow>
#include <QMenuBar>

#include <gtest/gtest.h>

#include "platform/Colors.h"
#include "support/Pixels.h"

namespace {

constexpr QRgb classicFace = qRgb(239, 239, 239);

bool hell(QRgb p)
{
    return std::min({qRed(p), qGreen(p), qBlue(p)}) >= 200;
}

bool dunkel(QRgb p)
{
    return std::max({qRed(p), qGreen(p), qBlue(p)}) < 100;
}

TEST(Theme, TheWindowsShowTheClassicLightColours)
{
    desktop::Programm p;
    ASSERT_TRUE(p.maximiert());
    TMainform &m = p.main();
    ASSERT_TRUE(testkit::waitUntil([&] { return m.Timer2.interval() == 3000; }));
    // The card's ground: the colour most of it shows.
    const QImage karte = testkit::grabbed(m.Panel1.widget());
    std::map<QRgb, int> anzahl;
    for (int y = 0; y < karte.height(); ++y)
        for (int x = 0; x < karte.width(); ++x)
            ++anzahl[testkit::at(karte, x, y)];
    const auto grund =
        std::max_element(anzahl.begin(), anzahl.end(), [](auto a, auto b) { return a.second < b.second; });
    EXPECT_EQ(grund->first, classicFace) << "the title card";

    m.ndern1.click();
    p.dialog().BfertigClick();
    m.Timer2Timer();
    m.Timer2Timer();
    const QImage b = testkit::grabbed(m.window());
    const QRect s = testkit::inWindow(m.IAutos.widget());
    EXPECT_EQ(testkit::at(b, s.left() + 5, s.top() + s.height() * 3 / 4), classicFace) << "the track strip";
    const QRect leiste = testkit::inWindow(m.window()->menuBar());
    EXPECT_TRUE(hell(testkit::at(b, leiste.right() - 4, leiste.center().y()))) << "the menu bar is not light";
    // "Weg" above the distance axis's tip, left and right of the axis.
    const QRect g = testkit::inWindow(m.IGraph.widget());
    int tinte = 0;
    for (int y = g.top() + 3; y < g.top() + 16; ++y)
        for (int x = g.left() + 20; x < g.left() + 46; ++x)
            tinte += dunkel(testkit::at(b, x, y));
    EXPECT_GE(tinte, 5) << "the caption \"Weg\" is not readable on the white diagram";
}

} // namespace
