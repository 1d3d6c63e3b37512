// SPDX-License-Identifier: GPL-3.0-or-later
// The data dialog's design, storing and loading both vehicles, confirming,
// and the dialog window's place and lifetime.
#include "DataFixture.h"

#include <algorithm>

#include <QGuiApplication>
#include <QMainWindow>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>

#include "motion/Skalen.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "support/Zahlen.h"

namespace {

namespace colors = platform::colors;

// Dereferences the selected item, so the group must have a selection.
QString gewaehlt(const platform::RadioGroup &group)
{
    return group.item(group.itemIndex())->text();
}

// Compares the texts on show, not the values read from them, so a number displayed differently
// from its value would be noticed.
void expectControls(const TDataForm &d, int x, int v, int a, const QString &art, const QString &richtung)
{
    EXPECT_EQ(d.ExNull.text(), QString::number(x));
    EXPECT_EQ(d.EvNull.text(), QString::number(v));
    EXPECT_EQ(d.EaNull.text(), QString::number(a));
    EXPECT_EQ(gewaehlt(d.RGArt), art);
    EXPECT_EQ(gewaehlt(d.RGRichtung), richtung);
}

void expectTitel(const TDataForm &d, int k)
{
    EXPECT_EQ(d.PFahrzeug.caption(), QString("Daten von Fahrzeug %1:").arg(k));
    EXPECT_EQ(d.PFahrzeug.fontColor(), QColor(k == 1 ? colors::red : colors::blue));
}

// Changes the controls only; the record follows when the vehicle is switched or confirmed. Art 0
// is uniform and 1 accelerated motion; richtung 0 is upwards, stored as 1, and 1 is downwards,
// stored as -1.
void setzeFahrzeug(TDataForm &d, int x, int v, int a, int art, int richtung)
{
    d.ExNull.setValue(x);
    d.EvNull.setValue(v);
    d.EaNull.setValue(a);
    d.RGArt.setItemIndex(art);
    d.RGRichtung.setItemIndex(richtung);
}

TEST_F(DataFixture, StartsAsDesignedWithRecordsNeverStored)
{
    EXPECT_EQ(zustand.AktFahrzeug, 1);
    expectControls(dialog, 0, 10, 0, "gleichförmig", "nach oben");
    expectTitel(dialog, 1);
    // The controls show a designed speed of 10 while both records still hold 0. The two agree only
    // after a first store or load.
    for (int k : {1, 2})
        erwarteDaten(zustand.Fahrzeug[k], {0, 0, 0, 0, false});

    struct Feld
    {
        const platform::SpinEdit &edit;
        int max, step;
    };
    for (const Feld &f :
         {Feld{dialog.ExNull, 1000, 10}, Feld{dialog.EvNull, 500, 10}, Feld{dialog.EaNull, 50, 1}}) {
        EXPECT_EQ(f.edit.minValue(), 0);
        EXPECT_EQ(f.edit.maxValue(), f.max);
        EXPECT_EQ(f.edit.increment(), f.step);
    }
    EXPECT_FALSE(dialog.visible());
}

TEST_F(DataFixture, SwitchingStoresTheVehicleLeftAndLoadsTheOneChosen)
{
    oeffnen();
    setzeFahrzeug(dialog, 300, 20, 4, 1, 1);
    dialog.DatenfrFahrzeug21Click();

    EXPECT_EQ(zustand.AktFahrzeug, 2);
    // Vehicle 1 is written from the controls before vehicle 2 is loaded into them: index 1 of the
    // direction group becomes -1, index 1 of the motion group becomes true.
    erwarteDaten(zustand.Fahrzeug[1], {300, 20, 4, -1, true});
    erwarteDaten(zustand.Fahrzeug[2], {0, 0, 0, 0, false});
    // A record never stored has direction 0 and shows as upwards.
    expectControls(dialog, 0, 0, 0, "gleichförmig", "nach oben");
    expectTitel(dialog, 2);

    setzeFahrzeug(dialog, 700, 30, 2, 0, 0);
    dialog.DatenfrFahrzeug11Click();

    EXPECT_EQ(zustand.AktFahrzeug, 1);
    // The acceleration 2 set above is stored as 0 because the motion is uniform, and the direction
    // is now 1 instead of the 0 of a record never stored.
    erwarteDaten(zustand.Fahrzeug[2], {700, 30, 0, 1, false});
    expectControls(dialog, 300, 20, 4, "gleichmäßig beschleunigt", "nach unten");
    expectTitel(dialog, 1);

    // Coming back to vehicle 2 shows the 0 from its record, not the 2 that was once in the field.
    dialog.DatenfrFahrzeug21Click();
    expectControls(dialog, 700, 30, 0, "gleichförmig", "nach oben");
}

// Choosing the vehicle already shown loads without storing first, unlike a switch to the other
// one. The 500 and the downward direction therefore reach no record.
TEST_F(DataFixture, ChoosingTheShownVehicleDiscardsEditsAndReloads)
{
    oeffnen();
    dialog.ExNull.setValue(500);
    dialog.RGRichtung.setItemIndex(1);
    dialog.DatenfrFahrzeug11Click();

    // Never stored: the designed 10 m/s gives way to the record's 0.
    expectControls(dialog, 0, 0, 0, "gleichförmig", "nach oben");
    erwarteDaten(zustand.Fahrzeug[1], {0, 0, 0, 0, false});
    EXPECT_EQ(zustand.AktFahrzeug, 1);
    expectTitel(dialog, 1);

    // The same for vehicle 2: the first click switches to it, the second finds it already shown
    // and drops the 800.
    dialog.DatenfrFahrzeug21Click();
    dialog.ExNull.setValue(800);
    dialog.DatenfrFahrzeug21Click();
    EXPECT_EQ(dialog.ExNull.value(), 0);
    expectTitel(dialog, 2);
}

// How a vehicle's controls get stored into its record.
enum class Speichern { Umschalten, Bestaetigen };

struct ArtFall
{
    int art;
    Speichern weg;
    // The field is set to 5 in each case; 0 is expected for uniform motion, 5 for accelerated.
    int aNull; // stored and shown again
};

class DataStoreArtTest : public DataFixture, public ::testing::WithParamInterface<ArtFall>
{
};

// Both ways of storing must treat the acceleration alike, so each is run with each kind of motion.
TEST_P(DataStoreArtTest, UniformMotionStoresNoAcceleration)
{
    const ArtFall fall = GetParam();
    oeffnen();
    setzeFahrzeug(dialog, 100, 10, 5, fall.art, 0);
    if (fall.weg == Speichern::Umschalten)
        dialog.DatenfrFahrzeug21Click();
    else
        dialog.BfertigClick();

    erwarteDaten(zustand.Fahrzeug[1], {100, 10, fall.aNull, 1, fall.art == 1});
    // After a switch this goes back from vehicle 2. After confirming, vehicle 1 is still the
    // current one and is simply reloaded. Either way the field then shows the record's value, no
    // longer the typed 5.
    dialog.DatenfrFahrzeug11Click();
    EXPECT_EQ(dialog.EaNull.text(), QString::number(fall.aNull));
}

INSTANTIATE_TEST_SUITE_P(Wege, DataStoreArtTest,
                         ::testing::Values(ArtFall{0, Speichern::Umschalten, 0},
                                           ArtFall{0, Speichern::Bestaetigen, 0},
                                           ArtFall{1, Speichern::Umschalten, 5},
                                           ArtFall{1, Speichern::Bestaetigen, 5}));

class DataNonNumberTest : public DataFixture, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(DataNonNumberTest, ReadsAndStoresAsZero)
{
    const QString text = QString::fromUtf8(GetParam());
    oeffnen();
    // Numbers other than 0 come first, so a 0 found later stems from the text and not from an
    // untouched field. Accelerated motion is chosen because uniform motion would store
    // acceleration 0 whatever the text.
    setzeFahrzeug(dialog, 70, 70, 7, 1, 0);
    // setText puts the text in whole, without passing it through key presses that the field might
    // refuse.
    for (platform::SpinEdit *edit : {&dialog.ExNull, &dialog.EvNull, &dialog.EaNull})
        edit->setText(text); // pasted
    EXPECT_EQ(dialog.EvNull.value(), 0);

    dialog.DatenfrFahrzeug21Click();
    erwarteDaten(zustand.Fahrzeug[1], {0, 0, 0, 1, true});
    dialog.DatenfrFahrzeug11Click();
    expectControls(dialog, 0, 0, 0, "gleichmäßig beschleunigt", "nach oben");
}

// No leading part of a text is used: "1,5" and "1.5" give 0, not 1, and " 7x" does not give 7.
INSTANTIATE_TEST_SUITE_P(Texte, DataNonNumberTest, ::testing::Values("", "-", "1,5", "1.5", " 7x"));

TEST_F(DataFixture, CloseBoxOnlyHidesAndReopeningShowsTheSameDialog)
{
    oeffnen();
    setzeFahrzeug(dialog, 300, 20, 4, 1, 1);
    dialog.DatenfrFahrzeug21Click();
    setzeFahrzeug(dialog, 600, 40, 0, 0, 1);
    // Acceleration 3 beside uniform motion is a state no record can produce, since storing would
    // turn it into 0. Seeing the 3 again after reopening shows that the controls were kept and not
    // reloaded.
    dialog.EaNull.setText("3");

    dialog.window()->close();
    EXPECT_FALSE(dialog.visible());
    EXPECT_FALSE(mainform.Start1.enabled());
    // Vehicle 1 was stored by the switch above, not by the closing. Vehicle 2, on show when the
    // window closes, keeps its untouched record.
    erwarteDaten(zustand.Fahrzeug[1], {300, 20, 4, -1, true});
    erwarteDaten(zustand.Fahrzeug[2], {0, 0, 0, 0, false});

    oeffnen();
    EXPECT_TRUE(dialog.visible());
    EXPECT_EQ(zustand.AktFahrzeug, 2);
    expectTitel(dialog, 2);
    expectControls(dialog, 600, 40, 3, "gleichförmig", "nach unten");
    erwarteDaten(zustand.Fahrzeug[2], {0, 0, 0, 0, false});
    EXPECT_FALSE(mainform.Start1.enabled());
}

// Confirming while a run is paused, or while it has been resumed with the
// dialog open: the run goes on untouched either way.
class DataConfirmTest : public DataFixture, public ::testing::WithParamInterface<bool>
{
};

TEST_P(DataConfirmTest, StoresDrawsPlacesHidesAndEnablesStart)
{
    const bool timerLaeuft = GetParam();
    oeffnen();
    // Vehicle 1 is stored with 300 by the switch and loaded again, then its field is changed to
    // 350. Only the confirmation can bring the 350 into the record, while the 700 of vehicle 2 is
    // stored by switching back.
    setzeFahrzeug(dialog, 300, 20, 4, 1, 0);
    dialog.DatenfrFahrzeug21Click();
    dialog.ExNull.setValue(700);
    dialog.DatenfrFahrzeug11Click();
    dialog.ExNull.setValue(350);
    mainform.Fahrzeug21Click(); // vehicle 2 takes no part

    // Values that a running simulation could have, all different from one another, so that a reset
    // or a mix-up would show in the checks at the end.
    zustand.Zeit = bruch(25, -1); // 12.5 s
    zustand.Takt = 250;
    zustand.Laeuft = true;
    // The two values belong to vehicles 1 and 2; the checks below read them with the indices 1 and
    // 2.
    zustand.Ort = {Erweitert(123), Erweitert(456)};
    zustand.LetzteY = {200, 300};
    mainform.Timer1.setInterval(50);
    mainform.Timer1.setEnabled(timerLaeuft);

    dialog.BfertigClick();

    erwarteDaten(zustand.Fahrzeug[1], {350, 20, 4, 1, true});
    // Speed 0 and not the designed 10, because switching to vehicle 2 loaded its empty record into
    // the controls before 700 was set.
    erwarteDaten(zustand.Fahrzeug[2], {700, 0, 0, 1, false});
    EXPECT_EQ(zustand.AktFahrzeug, 1);
    EXPECT_FALSE(dialog.visible());
    EXPECT_TRUE(mainform.Start1.enabled());

    const int hAutos = mainform.IAutos.height();
    EXPECT_TRUE(mainform.Auto1.visible());
    EXPECT_EQ(mainform.Auto1.top(), StartZeile(hAutos, 350));
    EXPECT_FALSE(mainform.Auto2.visible());
    // A vehicle that takes no part is hidden but still placed at its start row.
    EXPECT_EQ(mainform.Auto2.top(), StartZeile(hAutos, 700));

    // The ruler: button face with a dotted white centre column.
    const platform::Canvas &strip = mainform.IAutos.canvas();
    const QRgb face = colors::buttonFace().rgb();
    const int mitte = mainform.IAutos.width() / 2;
    EXPECT_EQ(strip.pixel(mitte - 10, hAutos / 2), face);
    int weiss = 0;
    // The rows examined leave out 40 at the top and 60 at the bottom, hAutos - 100 in all. More
    // than a third of them must be white but not all, which tells a dotted line from a missing and
    // from a solid one.
    for (int y = 40; y < hAutos - 60; ++y) {
        const QRgb p = strip.pixel(mitte, y);
        weiss += p == colors::white;
        ASSERT_TRUE(p == colors::white || p == face) << "row " << y;
    }
    EXPECT_GT(weiss, (hAutos - 100) / 3);
    EXPECT_LT(weiss, hAutos - 100);

    // The diagram: its black axes at column 30 and at 30 rows above the bottom.
    const platform::Canvas &graph = mainform.IGraph.canvas();
    const int w = mainform.IGraph.width();
    const int h = mainform.IGraph.height();
    int schwarzWeg = 0;
    // Up to a tenth of an axis may have another colour. With a height of 600, 540 rows are
    // examined and more than 486 must be black.
    for (int y = 30; y < h - 30; ++y)
        schwarzWeg += graph.pixel(30, y) == colors::black;
    int schwarzZeit = 0;
    for (int x = 0; x < w - 30; ++x)
        schwarzZeit += graph.pixel(x, h - 30) == colors::black;
    EXPECT_GT(schwarzWeg, (h - 60) * 9 / 10);
    EXPECT_GT(schwarzZeit, (w - 30) * 9 / 10);

    // From here on: confirming redraws and places the cars but leaves time, step, positions, last
    // rows and the timer as they were.
    EXPECT_EQ(zustand.Zeit, bruch(25, -1));
    EXPECT_EQ(zustand.Takt, 250);
    EXPECT_TRUE(zustand.Laeuft);
    EXPECT_EQ(zustand.Ort[1], Erweitert(123));
    EXPECT_EQ(zustand.Ort[2], Erweitert(456));
    EXPECT_EQ(zustand.LetzteY[1], 200);
    EXPECT_EQ(zustand.LetzteY[2], 300);
    EXPECT_EQ(mainform.Timer1.enabled(), timerLaeuft);
    EXPECT_EQ(mainform.Timer1.interval(), 50);
    // In the resumed case the timer is still running; stopped here, it cannot tick on after the
    // checks.
    mainform.Timer1.setEnabled(false);
}

INSTANTIATE_TEST_SUITE_P(Timer1, DataConfirmTest, ::testing::Bool());

TEST_F(DataFixture, OpeningBeforeAnyConfirmLeavesTheStripWhiteWithABlackBorder)
{
    oeffnen();
    const platform::Canvas &strip = mainform.IAutos.canvas();
    const int w = mainform.IAutos.width();
    const int h = mainform.IAutos.height();
    ASSERT_EQ(strip.size(), QSize(w, h));
    // The middle of each side stands for the border. The white pixel at (1, 1) shows that it is
    // one pixel wide.
    for (QPoint rand : {QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, 0), QPoint(w / 2, h - 1)})
        EXPECT_EQ(strip.pixel(rand.x(), rand.y()), colors::black) << rand.x() << "," << rand.y();
    EXPECT_EQ(strip.pixel(1, 1), colors::white);
    EXPECT_EQ(strip.pixel(w / 2, h / 2), colors::white);
    EXPECT_FALSE(mainform.Auto1.visible());
}

TEST_F(DataFixture, OpeningAfterAConfirmWipesTheRulerWithADottedWhiteBorder)
{
    oeffnen();
    // Confirming draws the ruler and shows the cars. The second opening must wipe the ruler but
    // leave the cars where they are.
    dialog.BfertigClick();
    const int auto1 = mainform.Auto1.top();
    const int auto2 = mainform.Auto2.top();
    oeffnen();

    const platform::Canvas &strip = mainform.IAutos.canvas();
    const int w = mainform.IAutos.width();
    const int h = mainform.IAutos.height();
    const QRgb face = colors::buttonFace().rgb();
    // The centre line is gone inside; the border alternates white and face.
    for (int y = 1; y < h - 1; ++y)
        ASSERT_EQ(strip.pixel(w / 2, y), face) << "row " << y;
    int weiss = 0;
    for (int x = 0; x < w; ++x) {
        const QRgb p = strip.pixel(x, 0);
        weiss += p == colors::white;
        ASSERT_TRUE(p == colors::white || p == face) << "column " << x;
    }
    // As with the centre line, the share of white pixels tells a dotted border from a plain face
    // and from a solid white one.
    EXPECT_GT(weiss, w / 3);
    EXPECT_LT(weiss, w);
    EXPECT_EQ(mainform.Auto1.top(), auto1);
    EXPECT_EQ(mainform.Auto2.top(), auto2);
    EXPECT_TRUE(mainform.Auto1.visible());
}

TEST_F(DataFixture, CentredTheFirstTimeThenKeepsItsPlace)
{
    oeffnen();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Half of the free space on each side, but never negative, so a small screen still shows the
    // top left corner. On 1024 x 768 this gives (248, 146).
    const QPoint mitte(std::max(0, (screen.width() - 528) / 2), std::max(0, (screen.height() - 476) / 2));
    EXPECT_EQ(QPoint(dialog.left(), dialog.top()), mitte);
    EXPECT_EQ(QSize(dialog.width(), dialog.height()), QSize(528, 476));
    // left() and top() mean the corner of the window's frame, so the frame itself has to lie there
    // too.
    EXPECT_EQ(dialog.window()->frameGeometry().topLeft(), mitte);

    // Differs from the centred place and from the designed size, so centring again or resetting
    // the size on reopening would be seen. Hiding by the close box and hiding by confirming are
    // both tried.
    dialog.setBounds(20, 30, 540, 480);
    dialog.window()->close();
    oeffnen();
    EXPECT_EQ(QRect(dialog.left(), dialog.top(), dialog.width(), dialog.height()), QRect(20, 30, 540, 480));

    dialog.BfertigClick();
    oeffnen();
    EXPECT_EQ(QPoint(dialog.left(), dialog.top()), QPoint(20, 30));
    EXPECT_EQ(dialog.window()->frameGeometry().topLeft(), QPoint(20, 30));
}

TEST_F(DataFixture, IsNotKeptInFrontOfTheMainWindow)
{
    oeffnen();
    EXPECT_EQ(dialog.window()->parentWidget(), nullptr);
    // The native window exists only once the dialog has been shown, hence the opening first. The
    // owner is a property of that native window, apart from the parent widget checked above.
    ASSERT_NE(dialog.window()->windowHandle(), nullptr);
    // On Windows a hidden window owns it (its task bar button goes so), never
    // the main window.
    const QWindow *owner = dialog.window()->windowHandle()->transientParent();
    EXPECT_TRUE(owner == nullptr || !owner->isVisible()) << "kept in front of a shown window";
    EXPECT_NE(owner, mainform.window()->windowHandle());
    EXPECT_TRUE(mainform.visible());
}

} // namespace
