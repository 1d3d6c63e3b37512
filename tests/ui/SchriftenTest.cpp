// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Schriften.h"

#include <algorithm>
#include <string>

#include <QFontInfo>

#include <gtest/gtest.h>

namespace {

// Checks that fonts requested by family and pixel height resolve to that family or its named
// substitute at exactly that height, without antialiasing. The program's font setup runs before
// each check, and QFontInfo then tells which font Qt really matched, where QFont only repeats the
// request.
struct FontCase
{
    const char *family;
    const char *standIn; // what fontconfig offers in its place here
    int pixelHeight;
    bool bold;
    bool underline;
};

class ProgrammSchriften : public ::testing::TestWithParam<FontCase>
{
protected:
    // Runs before every case, so none depends on another having set up the fonts first.
    void SetUp() override { setzeProgrammSchriften(); }
};

TEST_P(ProgrammSchriften, UseTheFamilyOrItsStandInAtTheExactPixelHeight)
{
    const FontCase fc = GetParam();
    const QFont font =
        platform::makeFont(QString::fromLatin1(fc.family), fc.pixelHeight, fc.bold, fc.underline);
    const QFontInfo info(font);
    EXPECT_TRUE(info.family() == QLatin1String(fc.family) || info.family() == QLatin1String(fc.standIn))
        << info.family().toStdString();
    // This reads the requested height, the next check the height of the matched font. Only the
    // second can fail because of the installed fonts.
    EXPECT_EQ(font.pixelSize(), fc.pixelHeight);
    // A bitmap font of that name with other sizes only gives way to the stand-in.
    EXPECT_EQ(info.pixelSize(), fc.pixelHeight) << info.family().toStdString();
    EXPECT_EQ(font.bold(), fc.bold);
    EXPECT_EQ(font.underline(), fc.underline);
    // The strategy is a set of flags, so the one bit is tested and others may be set beside it.
    EXPECT_TRUE(font.styleStrategy() & QFont::NoAntialias);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgrammSchriften,
                         ::testing::Values(FontCase{"Arial", "Liberation Sans", 23, false, false},
                                           FontCase{"Arial", "Liberation Sans", 20, true, true},
                                           FontCase{"Times New Roman", "Liberation Serif", 35, false, false},
                                           FontCase{"Courier New", "Liberation Mono", 120, true, false},
                                           FontCase{"MS Sans Serif", "Liberation Sans", 11, false, false},
                                           FontCase{"MS Sans Serif", "Liberation Sans", 14, false, false},
                                           FontCase{"MS Sans Serif", "Liberation Sans", 17, false, false}),
                         [](const auto &info) {
                             // Test names may not contain spaces, so they are removed. The height
                             // is added because families repeat: "MS Sans Serif" at 11 and 14
                             // becomes MSSansSerif11 and MSSansSerif14.
                             std::string name = info.param.family;
                             name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
                             return name + std::to_string(info.param.pixelHeight);
                         });

TEST(ProgrammSchrift, NewDrawingSurfacesWriteInMsSansSerifOrItsStandIn)
{
    setzeProgrammSchriften();
    const QFontInfo info(platform::defaultCanvasFont());
    EXPECT_TRUE(info.family() == QLatin1String("MS Sans Serif") ||
                info.family() == QLatin1String("Liberation Sans"))
        << info.family().toStdString();
}

} // namespace
