// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Fonts.h"

#include <string>

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// The families a program would name, set for one test and put back after it.
class FontsTest : public ::testing::Test
{
protected:
    FontsTest()
    {
        platform::setFontFamilies({QStringLiteral("Liberation Serif"),
                                   {{QStringLiteral("Fehlende Schrift"), QStringLiteral("Liberation Serif")},
                                    {QStringLiteral("Ohne Ersatz"), QStringLiteral("Keine solche Schrift")}},
                                   QStringLiteral("Liberation Mono")});
    }
    ~FontsTest() override { platform::setFontFamilies(m_before); }

private:
    // Initialised before the constructor's body runs, so it holds the families from before the
    // test. Read any later, it would put the test's own back.
    platform::FontFamilies m_before = platform::fontFamilies();
};

struct FamilyCase
{
    const char *name;
    const char *asked;
    const char *used;
};

class FontFamilyUsed : public FontsTest, public ::testing::WithParamInterface<FamilyCase>
{
};

// Size, bold and underline must survive the change of family, so they are checked in every row.
TEST_P(FontFamilyUsed, IsTheInstalledFamilyOrItsStandIn)
{
    const QFont font = platform::makeFont(QString::fromLatin1(GetParam().asked), 23, true, true);
    EXPECT_EQ(font.family(), QString::fromLatin1(GetParam().used));
    EXPECT_EQ(font.pixelSize(), 23);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.underline());
    EXPECT_TRUE(font.styleStrategy() & QFont::NoAntialias);
}

// These rows need the Liberation fonts installed. The lookup ignores case, and a family in no pair
// keeps its name even though it is not installed.
INSTANTIATE_TEST_SUITE_P(
    Fonts, FontFamilyUsed,
    ::testing::Values(FamilyCase{"Installed", "Liberation Sans", "Liberation Sans"},
                      FamilyCase{"StandIn", "Fehlende Schrift", "Liberation Serif"},
                      FamilyCase{"StandInWhateverTheCase", "fehlende SCHRIFT", "Liberation Serif"},
                      FamilyCase{"LastResort", "Ohne Ersatz", "Liberation Mono"},
                      // Left to fontconfig's nearest match.
                      FamilyCase{"NotNamed", "Unbenannte Schrift", "Unbenannte Schrift"}),
    [](const auto &info) { return std::string(info.param.name); });

// The size depends on the screen: 8 · 96 / 72 = 10.67, rounded to 11.
TEST_F(FontsTest, DefaultCanvasFontIsTheCanvasFamilyAtEightPoint)
{
    // The widget tests run offscreen, whose screen has 96 ppi: 8 pt are 11 px.
    ASSERT_EQ(QGuiApplication::primaryScreen()->logicalDotsPerInchY(), 96.0);
    const QFont font = platform::defaultCanvasFont();
    EXPECT_EQ(font.family(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_FALSE(font.bold());
    EXPECT_FALSE(font.underline());
    EXPECT_TRUE(font.styleStrategy() & QFont::NoAntialias);
}

TEST_F(FontsTest, FamiliesWithNeitherThemselvesNorTheirStandInAreListed)
{
    const QStringList missing = platform::fontsWithoutStandIn(
        platform::fontFamilies(), [](const QString &f) { return f == QStringLiteral("Liberation Serif"); });
    EXPECT_EQ(missing, QStringList{QStringLiteral("Ohne Ersatz (Keine solche Schrift)")});
}

} // namespace
