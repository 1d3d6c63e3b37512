// SPDX-License-Identifier: GPL-3.0-or-later
// The data dialog driven by keyboard and mouse: focus, tab order, Enter,
// F and Alt+F, and values typed outside a field's range.
#include "DataFixture.h"

#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>

#include "support/Probes.h"

namespace {

// Names a dialog control inside a test parameter. Parameters are built before a fixture and its
// dialog exist, so they cannot hold widget pointers; widgetVon() turns the name into the widget
// once the test runs.
enum class Ziel { Knopf, Art, Richtung, ExNull, EvNull, EaNull };

// For the two groups the result is the item selected at the moment of the call, not a fixed
// widget. Change the selection first and look up afterwards, or the pointer names an item that Tab
// no longer visits.
QWidget *widgetVon(const TDataForm &d, Ziel ziel)
{
    switch (ziel) {
    case Ziel::Knopf:
        return d.Bfertig.button();
    case Ziel::Art:
        return d.RGArt.item(d.RGArt.itemIndex());
    case Ziel::Richtung:
        return d.RGRichtung.item(d.RGRichtung.itemIndex());
    case Ziel::ExNull:
        return d.ExNull.lineEdit();
    case Ziel::EvNull:
        return d.EvNull.lineEdit();
    case Ziel::EaNull:
        return d.EaNull.lineEdit();
    }
    return nullptr;
}

// Covers both ways of hiding the dialog, closing its window and confirming with Alt+F. Each time
// the focus was moved to a different field beforehand, so a focus restored from an earlier showing
// would be noticed.
TEST_F(DataFixture, FirstActivationFocusesBfertigLaterShowingsRestoreTheFocus)
{
    oeffnen();
    EXPECT_EQ(fokus(), dialog.Bfertig.button());

    // From the button, Tab passes the selected items of RGArt and RGRichtung, then ExNull, and the
    // fourth press lands on EvNull.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(fokus(), Qt::Key_Tab);
    ASSERT_EQ(fokus(), dialog.EvNull.lineEdit());
    dialog.window()->close();

    oeffnen();
    EXPECT_EQ(fokus(), dialog.EvNull.lineEdit());

    QTest::keyClick(fokus(), Qt::Key_Tab);
    QTest::keyClick(fokus(), Qt::Key_F, Qt::AltModifier); // hides by confirming
    ASSERT_FALSE(dialog.visible());
    oeffnen();
    EXPECT_EQ(fokus(), dialog.EaNull.lineEdit());
}

// The parameter is the item index selected in both radio groups, so the cycle is checked with
// either item as the group's tab stop.
class DataTabTest : public DataFixture, public ::testing::WithParamInterface<int>
{
};

TEST_P(DataTabTest, CyclesThroughButtonSelectedItemsAndFields)
{
    oeffnen();
    dialog.RGArt.setItemIndex(GetParam());
    dialog.RGRichtung.setItemIndex(GetParam());
    // Built after both indices are set, because widgetVon() reads the current selection.
    const std::vector<QWidget *> reihe{widgetVon(dialog, Ziel::Knopf),    widgetVon(dialog, Ziel::Art),
                                       widgetVon(dialog, Ziel::Richtung), widgetVon(dialog, Ziel::ExNull),
                                       widgetVon(dialog, Ziel::EvNull),   widgetVon(dialog, Ziel::EaNull)};
    ASSERT_EQ(fokus(), reihe[0]);
    // Six stops and six presses: i % 6 gives 1 to 5 and then 0, so the last Tab must wrap round to
    // the button.
    for (std::size_t i = 1; i <= reihe.size(); ++i) {
        QTest::keyClick(fokus(), Qt::Key_Tab);
        EXPECT_EQ(fokus(), reihe[i % reihe.size()]) << "Tab " << i;
    }
    // The unsigned index is tested before it is decremented, so the body sees 5 down to 0 and the
    // loop ends without relying on a negative value. Starting on the button, the first Shift+Tab
    // wraps back to EaNull and the sixth returns to the button.
    for (std::size_t i = reihe.size(); i-- > 0;) {
        QTest::keyClick(fokus(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(fokus(), reihe[i]) << "Shift+Tab to " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Auswahl, DataTabTest, ::testing::Values(0, 1));

// A key press and the control that has the focus when it comes. DataPressTest uses it for keys
// that confirm, DataRefuseTest for keys that a field turns down.
struct Taste
{
    Ziel ziel;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
};

class DataPressTest : public DataFixture, public ::testing::WithParamInterface<Taste>
{
};

TEST_P(DataPressTest, PressesBfertigWithoutMovingTheFocus)
{
    const Taste taste = GetParam();
    oeffnen();
    // Differs from the 0 a fresh state holds, so finding 40 in vehicle 1 afterwards proves that
    // the key really stored the dialog's values.
    dialog.EvNull.setValue(40);
    QWidget *ziel = widgetVon(dialog, taste.ziel);
    ziel->setFocus(Qt::TabFocusReason);
    // The key goes to whatever has the focus, so a focus that did not move would test the wrong
    // control; the test stops here instead.
    ASSERT_EQ(fokus(), ziel);
    // The probe keeps a running count, so only the difference from this reading belongs to the key
    // press.
    const int beeps = testkit::BeepProbe::count();

    QTest::keyClick(fokus(), taste.key, taste.mods);

    EXPECT_FALSE(dialog.visible());
    EXPECT_TRUE(mainform.Start1.enabled());
    EXPECT_EQ(zustand.Fahrzeug[1].vNull, 40);
    EXPECT_EQ(zustand.Fahrzeug[1].Richtung, 1);
    // The dialog is hidden by now, so the window's own remembered focus widget is asked rather
    // than the application's.
    EXPECT_EQ(fokusImDialog(), ziel);
    EXPECT_EQ(testkit::BeepProbe::count(), beeps);
    EXPECT_EQ(dialog.EvNull.text(), "40");
}

// The number fields appear only with Alt+F. Return, Enter and plain F are handled differently
// there, as DataRefuseTest shows.
INSTANTIATE_TEST_SUITE_P(
    Tasten, DataPressTest,
    ::testing::Values(Taste{Ziel::Knopf, Qt::Key_Return, {}},
                      Taste{Ziel::Knopf, Qt::Key_Enter, Qt::KeypadModifier},
                      Taste{Ziel::Knopf, Qt::Key_F, {}}, Taste{Ziel::Knopf, Qt::Key_F, Qt::AltModifier},
                      Taste{Ziel::Art, Qt::Key_Return, {}}, Taste{Ziel::Art, Qt::Key_F, {}},
                      Taste{Ziel::Art, Qt::Key_F, Qt::AltModifier}, Taste{Ziel::Richtung, Qt::Key_Return, {}},
                      Taste{Ziel::Richtung, Qt::Key_Enter, Qt::KeypadModifier},
                      Taste{Ziel::Richtung, Qt::Key_F, {}}, Taste{Ziel::ExNull, Qt::Key_F, Qt::AltModifier},
                      Taste{Ziel::EvNull, Qt::Key_F, Qt::AltModifier},
                      Taste{Ziel::EaNull, Qt::Key_F, Qt::AltModifier}));

// "fertig" stores what the acceleration field shows, whether Alt+F leaves the
// focus in the field or a click moves it to the button first.
struct Eingabe
{
    const char *text;
    bool mitKlick;
    // The acceleration expected in vehicle 1, and below it the exact text left in the field; the
    // two can differ in form, as 7 and "+7" do.
    int gespeichert;
    const char *gezeigt;
    int beeps;
};

class DataConfirmTextTest : public DataFixture, public ::testing::WithParamInterface<Eingabe>
{
};

TEST_P(DataConfirmTextTest, TheFieldShowsWhatIsStored)
{
    const Eingabe eingabe = GetParam();
    oeffnen();
    dialog.RGArt.setItemIndex(1);
    dialog.EaNull.lineEdit()->setFocus(Qt::TabFocusReason);
    // Set whole, without key events, so that a text such as "12a" gets in although a field may
    // refuse the letter when it is typed.
    dialog.EaNull.setText(QString::fromUtf8(eingabe.text)); // pasted
    const int beeps = testkit::BeepProbe::count();

    if (eingabe.mitKlick)
        QTest::mouseClick(dialog.Bfertig.button(), Qt::LeftButton);
    else
        QTest::keyClick(fokus(), Qt::Key_F, Qt::AltModifier);

    ASSERT_FALSE(dialog.visible());
    EXPECT_EQ(zustand.Fahrzeug[1].aNull, eingabe.gespeichert);
    EXPECT_EQ(dialog.EaNull.text(), eingabe.gezeigt);
    EXPECT_EQ(testkit::BeepProbe::count() - beeps, eingabe.beeps);
}

// Text that is no whole number becomes 0 with one beep, by either route. "+7" is read as 7 and
// keeps its sign on display. "70" separates the routes: Alt+F stores 70, while the click makes the
// field lose the focus first, which limits it to 50 without a beep.
INSTANTIATE_TEST_SUITE_P(Texte, DataConfirmTextTest,
                         ::testing::Values(Eingabe{"2,5", false, 0, "0", 1}, Eingabe{"2,5", true, 0, "0", 1},
                                           Eingabe{"2.5", false, 0, "0", 1}, Eingabe{"1e3", false, 0, "0", 1},
                                           Eingabe{"12a", true, 0, "0", 1}, Eingabe{" ", false, 0, "0", 1},
                                           Eingabe{"-", false, 0, "0", 1}, Eingabe{"+7", false, 7, "+7", 0},
                                           Eingabe{"+7", true, 7, "+7", 0}, Eingabe{"70", false, 70, "70", 0},
                                           Eingabe{"70", true, 50, "50", 0}));

class DataRefuseTest : public DataFixture, public ::testing::WithParamInterface<Taste>
{
};

// A refused key must leave no trace but the beep: dialog open, start command still disabled,
// vehicle 1 at its initial zeros, focus and text unchanged.
TEST_P(DataRefuseTest, SpinEditOnlyBeeps)
{
    const Taste taste = GetParam();
    oeffnen();
    QWidget *ziel = widgetVon(dialog, taste.ziel);
    ziel->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(fokus(), ziel);
    // The cast holds only because each parameter of this suite names a number field; a row with
    // Knopf, Art or Richtung would make it invalid.
    const QString vorher = static_cast<QLineEdit *>(ziel)->text();
    const int beeps = testkit::BeepProbe::count();

    QTest::keyClick(fokus(), taste.key, taste.mods);

    EXPECT_EQ(testkit::BeepProbe::count(), beeps + 1);
    EXPECT_TRUE(dialog.visible());
    EXPECT_FALSE(mainform.Start1.enabled());
    erwarteDaten(zustand.Fahrzeug[1], {0, 0, 0, 0, false});
    EXPECT_EQ(fokus(), ziel);
    EXPECT_EQ(static_cast<QLineEdit *>(ziel)->text(), vorher);
}

INSTANTIATE_TEST_SUITE_P(Tasten, DataRefuseTest,
                         ::testing::Values(Taste{Ziel::ExNull, Qt::Key_Return, {}},
                                           Taste{Ziel::EvNull, Qt::Key_Return, {}},
                                           Taste{Ziel::EaNull, Qt::Key_Enter, Qt::KeypadModifier},
                                           Taste{Ziel::ExNull, Qt::Key_F, {}},
                                           Taste{Ziel::EvNull, Qt::Key_F, {}}));

// A start point typed outside 0..1000: stored as typed while the field keeps
// the focus, limited when the field loses it first.
struct Ausserhalb
{
    const char *getippt;
    // The number that getippt spells, and below it the nearer end of the range, which the field
    // shows once limited.
    int wert;
    int begrenzt;
};

class DataOutOfRangeTest : public DataFixture, public ::testing::WithParamInterface<Ausserhalb>
{
protected:
    // Each test starts with the dialog active, the focus in ExNull and the out-of-range text typed
    // but not yet left. The base SetUp comes first because it waits for the main window from which
    // the dialog is opened.
    void SetUp() override
    {
        DataFixture::SetUp();
        oeffnen();
        tippe(dialog.ExNull, QString::fromLatin1(GetParam().getippt));
    }
};

TEST_P(DataOutOfRangeTest, AltFStoresAsTypedAndLeavesTheFocusInTheField)
{
    const Ausserhalb fall = GetParam();
    QTest::keyClick(fokus(), Qt::Key_F, Qt::AltModifier);

    EXPECT_FALSE(dialog.visible());
    EXPECT_EQ(zustand.Fahrzeug[1].xNull, fall.wert);
    EXPECT_EQ(fokusImDialog(), dialog.ExNull.lineEdit());
    EXPECT_EQ(dialog.ExNull.text(), QString::fromLatin1(fall.getippt));

    oeffnen();
    EXPECT_EQ(fokus(), dialog.ExNull.lineEdit());
    // Reloading vehicle 1 limits only what is displayed: with "2000" the field then shows 1000
    // while the stored start point stays 2000.
    dialog.DatenfrFahrzeug11Click();
    EXPECT_EQ(dialog.ExNull.text(), QString::number(fall.begrenzt));
    EXPECT_EQ(zustand.Fahrzeug[1].xNull, fall.wert);
}

// Clicking the menu bar does not take the focus, so the field is never left and 2000 reaches
// vehicle 1 unlimited. Switching back loads it into the field as 1000, again without changing the
// stored value.
TEST_P(DataOutOfRangeTest, MenuSwitchStoresAsTypedAndShowsItLimitedOnReload)
{
    const Ausserhalb fall = GetParam();
    waehle(dialog.DatenfrFahrzeug21);

    EXPECT_EQ(zustand.AktFahrzeug, 2);
    EXPECT_EQ(zustand.Fahrzeug[1].xNull, fall.wert);
    EXPECT_EQ(fokus(), dialog.ExNull.lineEdit());

    waehle(dialog.DatenfrFahrzeug11);
    EXPECT_EQ(zustand.AktFahrzeug, 1);
    EXPECT_EQ(dialog.ExNull.text(), QString::number(fall.begrenzt));
    EXPECT_EQ(zustand.Fahrzeug[1].xNull, fall.wert);
}

// The menu used from the keyboard borrows the focus only, as the mouse does
// not take it at all: a tap on Alt, then the arrows and Enter.
TEST_P(DataOutOfRangeTest, KeyboardMenuStoresAsTypedLikeTheMouse)
{
    const Ausserhalb fall = GetParam();
    // keyClick sends press and release, which makes this a tap on Alt and moves the focus to the
    // menu bar. The text must survive that, although the field has formally lost the focus.
    QTest::keyClick(fokus(), Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(dialog.ExNull.text(), QString::fromLatin1(fall.getippt)) << "after Alt";

    // The first item is highlighted; the spacer lies between it and vehicle 2.
    QTest::keyClick(fokus(), Qt::Key_Right);
    QTest::keyClick(fokus(), Qt::Key_Right);
    QTest::keyClick(fokus(), Qt::Key_Return);

    EXPECT_EQ(zustand.AktFahrzeug, 2);
    EXPECT_EQ(zustand.Fahrzeug[1].xNull, fall.wert);
    EXPECT_EQ(fokus(), dialog.ExNull.lineEdit());
}

// The loan ends where the focus goes on from the menu bar: to another
// control, and the field has been left after all.
TEST_P(DataOutOfRangeTest, FocusMovingOnFromTheKeyboardMenuLeavesTheField)
{
    const Ausserhalb fall = GetParam();
    QTest::keyClick(fokus(), Qt::Key_Alt, Qt::AltModifier);
    // Makes sure the click below takes the focus from the menu bar and not straight from the
    // field, which MouseClickOnBfertigLimitsBeforeStoring covers.
    ASSERT_EQ(fokus(), static_cast<QWidget *>(dialog.Wahlmenu.bar()));
    ASSERT_EQ(dialog.ExNull.text(), QString::fromLatin1(fall.getippt));

    QTest::mouseClick(dialog.Bfertig.button(), Qt::LeftButton);
    EXPECT_FALSE(dialog.visible());
    EXPECT_EQ(zustand.Fahrzeug[1].xNull, fall.begrenzt);
    EXPECT_EQ(dialog.ExNull.text(), QString::number(fall.begrenzt));
}

// The mouse press gives the button the focus before the release triggers it, so ExNull is limited
// first and the confirmation stores the limited value: 1000 for "2000", where Alt+F stores 2000.
TEST_P(DataOutOfRangeTest, MouseClickOnBfertigLimitsBeforeStoring)
{
    const Ausserhalb fall = GetParam();
    QTest::mouseClick(dialog.Bfertig.button(), Qt::LeftButton);

    EXPECT_FALSE(dialog.visible());
    EXPECT_TRUE(mainform.Start1.enabled());
    EXPECT_EQ(zustand.Fahrzeug[1].xNull, fall.begrenzt);
    EXPECT_EQ(dialog.ExNull.text(), QString::number(fall.begrenzt));
    EXPECT_EQ(fokusImDialog(), dialog.Bfertig.button());
}

// One value beyond each end of the range: 2000 is limited to 1000, -50 to 0.
INSTANTIATE_TEST_SUITE_P(Werte, DataOutOfRangeTest,
                         ::testing::Values(Ausserhalb{"2000", 2000, 1000}, Ausserhalb{"-50", -50, 0}));

} // namespace
