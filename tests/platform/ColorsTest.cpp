// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Colors.h"

#include <QApplication>
#include <QProxyStyle>
#include <QPalette>
#include <QStyle>

#include <gtest/gtest.h>

namespace {

namespace colors = platform::colors;

TEST(ClassicPalette, IsLightAndSetsEveryRoleSoNoThemeShowsThrough)
{
    const QPalette p = colors::classicPalette();
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        EXPECT_EQ(p.color(g, QPalette::Button).rgb(), qRgb(239, 239, 239)) << g;
        EXPECT_EQ(p.color(g, QPalette::Window).rgb(), qRgb(239, 239, 239)) << g;
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            if (r == QPalette::NoRole)
                continue;
            EXPECT_TRUE(p.isBrushSet(g, QPalette::ColorRole(r))) << "group " << g << ", role " << r;
        }
    }
    EXPECT_EQ(p.color(QPalette::Active, QPalette::WindowText).rgb(), colors::black);
    EXPECT_EQ(p.color(QPalette::Active, QPalette::Text).rgb(), colors::black);
    EXPECT_EQ(p.color(QPalette::Active, QPalette::Base).rgb(), colors::white);
}

// The application object of the tests is the program's: the menu bar, the
// buttons and the frames look as on Linux on every system.
TEST(ProgramStyle, IsFusionWithTheClassicPalette)
{
    // The program's style is a proxy over Fusion.
    const auto *proxy = qobject_cast<QProxyStyle *>(QApplication::style());
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->baseStyle()->name().toLower(), QStringLiteral("fusion"));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window).rgb(), qRgb(239, 239, 239));
    EXPECT_EQ(QApplication::palette().color(QPalette::Base).rgb(), colors::white);
}

} // namespace
