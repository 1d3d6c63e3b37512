// SPDX-License-Identifier: GPL-3.0-or-later
// A desktop with a dark theme: its palette is in place before the program
// sets its own colours, as a platform theme's would be. The program's colours
// stay the classic light ones, so its texts stay readable.
#include "MainFixture.h"

#include <algorithm>
#include <map>

#include <QApplication>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMenuBar>
#include <QPalette>
#include <QTest>

#include "platform/Colors.h"
#include "platform/RadioGroup.h"

namespace {

namespace colors = platform::colors;

// Written out as numbers instead of taken from colors::buttonFace(), so the tests compare that
// function and the drawing with a fixed value. qRgb sets full alpha, which makes it comparable
// with QColor::rgb() and with opaque image pixels.
constexpr QRgb classicFace = qRgb(239, 239, 239);

QPalette dunklesThema()
{
    const QColor fenster(49, 54, 59), schrift(239, 240, 241), feld(35, 38, 41);
    // The arguments stand for window text, button, light, dark, mid, text, bright text, base and
    // window, in this order. Light text on dark areas is the opposite of what the tests expect
    // afterwards.
    QPalette p(schrift, fenster, fenster.lighter(130), fenster.darker(130), fenster.darker(110), schrift,
               Qt::white, feld, fenster);
    // The constructor above has no argument for the text on buttons, so it is set by its role.
    p.setColor(QPalette::ButtonText, schrift);
    return p;
}

class DarkDesktopTest : public MainFixture
{
protected:
    // Before the windows of a test exist, as at the program's start.
    static void SetUpTestSuite()
    {
        // Copied before the change, since setPalette works on the whole application. The theme
        // must come before useClassicPalette(): in the other order the dark palette would replace
        // the classic one.
        s_vorher = new QPalette(QApplication::palette());
        QApplication::setPalette(dunklesThema());
        colors::useClassicPalette();
    }
    // Gives later suites of the same process the palette they would have had without this one.
    static void TearDownTestSuite()
    {
        QApplication::setPalette(*s_vorher);
        delete s_vorher;
        s_vorher = nullptr;
    }

    // Black pixels of the diagram within the box of a text written at (x, y).
    int schwarzImText(int x, int y, const QString &text)
    {
        const platform::Canvas &c = mainform.IGraph.canvas();
        const QFontMetrics fm(c.font());
        int n = 0;
        // The box has the height and advance width of the canvas's present font, with y as its top
        // edge. Only exact black counts, not the grey of smoothed edges, so callers ask merely for
        // more than 0.
        for (int j = y; j < y + fm.height(); ++j)
            for (int i = x; i < x + fm.horizontalAdvance(text); ++i)
                n += c.pixel(i, j) == colors::black;
        return n;
    }

    // For surfaces that also carry text, where one chosen pixel could hit a letter. The image
    // needs at least one pixel, as the largest element of an empty map cannot be read. On a tie
    // the smaller colour value wins, being first in the map.
    static QRgb haeufigsteFarbe(const QImage &bild)
    {
        std::map<QRgb, int> anzahl;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                ++anzahl[bild.pixel(x, y)];
        return std::max_element(anzahl.begin(), anzahl.end(),
                                [](auto a, auto b) { return a.second < b.second; })
            ->first;
    }

    static QPalette *s_vorher;
};

QPalette *DarkDesktopTest::s_vorher = nullptr;

TEST_F(DarkDesktopTest, SystemColoursAreTheClassicLightOnes)
{
    EXPECT_EQ(colors::buttonFace().rgb(), classicFace);
    EXPECT_EQ(colors::menu().rgb(), classicFace);
    EXPECT_EQ(colors::windowText().rgb(), colors::black);
    const QPalette p = QApplication::palette();
    EXPECT_EQ(p.color(QPalette::Base).rgb(), colors::white);
    EXPECT_EQ(p.color(QPalette::Text).rgb(), colors::black);
    EXPECT_EQ(p.color(QPalette::ButtonText).rgb(), colors::black);
}

TEST_F(DarkDesktopTest, DiagramTextsAreBlackAndTheStripIsButtonFace)
{
    // The positions below are fixed numbers for this size: "Zeit" is looked for at (594, 573), 30
    // from the right and 20 from the bottom of 624 x 593.
    setzeEntwurfsgroesse();
    mainform.ndern1.click();
    ASSERT_TRUE(dialog.visible());
    dialog.BfertigClick();
    EXPECT_GT(schwarzImText(20, 3, "Weg"), 0);
    EXPECT_GT(schwarzImText(624 - 30, 593 - 20, "Zeit"), 0);
    EXPECT_GT(schwarzImText(130, 593 - 20, "5s"), 0);
    EXPECT_GT(schwarzImText(2, 15, "1000"), 0);
    const platform::Canvas &streifen = mainform.IAutos.canvas();
    EXPECT_EQ(streifen.pixel(5, 300), classicFace);
    EXPECT_EQ(streifen.fontColor().rgb(), colors::black);
}

TEST_F(DarkDesktopTest, WindowsShowTheClassicColours)
{
    setzeEntwurfsgroesse();
    QMainWindow *fenster = mainform.window();
    const QImage menue = fenster->menuBar()->grab().toImage();
    // Near the right end, clear of the menu's entries at the left.
    EXPECT_EQ(menue.pixel(menue.width() - 4, menue.height() / 2), classicFace) << "menu bar";
    EXPECT_EQ(haeufigsteFarbe(mainform.Panel1.widget()->grab().toImage()), classicFace) << "title card";
    const QImage streifen = mainform.PAutos.widget()->grab().toImage();
    EXPECT_EQ(streifen.pixel(streifen.width() / 2, streifen.height() / 2), classicFace) << "track strip";

    mainform.ndern1.click();
    ASSERT_TRUE(dialog.visible());
    const QImage gruppe = dialog.RGArt.widget()->grab().toImage();
    EXPECT_EQ(gruppe.pixel(gruppe.width() - 6, gruppe.height() - 6), classicFace) << "radio group";
    dialog.close();
}

} // namespace
