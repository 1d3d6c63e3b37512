// SPDX-License-Identifier: GPL-3.0-or-later
// Where assistive technology sees the focus once a menu closes, and what a
// check item tells when it is chosen.
#include "DataFixture.h"
#include "MainFixture.h"

#include "support/AccessibleEvents.h"
#include "support/WaitUntil.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

namespace {

// Drives the menus of the main window and of the dialog by keys and mouse, then checks what
// assistive technology was told. Focus is judged by the recorded accessibility events in told, and
// the main window's tests also read the notifications in spoken. Both fixtures settle the starting
// focus first, so a test sees a menu take it away and give it back. Tests that wait on lastFocus
// clear told before they act, because an older event for the same object would end the wait at
// once.
QMenu *openMenu()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// The object the last focus event named once the focus has settled.
QObject *lastFocus(const testkit::AccessibleEvents &told)
{
    // With no focus event since the last clear this gives null, so a wait for a certain object
    // goes on until a new event arrives.
    const auto focus = told.of(QAccessible::Focus);
    return focus.isEmpty() ? nullptr : focus.last().object.data();
}

// Activation is granted by the window system some time after the request, hence the wait; false
// means it never came.
bool activate(QWidget *window)
{
    window->activateWindow();
    return testkit::waitUntil([window] { return QApplication::activeWindow() == window; });
}

class MainMenuFocusTest : public MainFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(told.active());
        ASSERT_TRUE(activate(mainform.window()));
        // Installed only once the window is active, so nothing sent during activation counts among
        // the notifications.
        qApp->installEventFilter(&spoken);
    }
    // Also runs when SetUp stopped early; removing a filter that was not installed does nothing.
    void TearDown() override { qApp->removeEventFilter(&spoken); }

    // "Fahrzeugwahl" by its access key, then Enter on its first item.
    void chooseVehicle1ByKeys()
    {
        told.events.clear();
        QTest::keyClick(mainform.window(), Qt::Key_F, Qt::AltModifier);
        ASSERT_TRUE(testkit::waitUntil([] { return openMenu() != nullptr; }));
        QTest::keyClick(openMenu(), Qt::Key_Return);
        ASSERT_TRUE(testkit::waitUntil([this] { return lastFocus(told) == mainform.window(); }));
    }

    testkit::AccessibleEvents told;
    testkit::Notifications spoken;
};

class DialogMenuFocusTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        ASSERT_TRUE(told.active());
        oeffnen();
        // The field must hold the focus before the bar is used, since the tests expect it back
        // there.
        dialog.ExNull.lineEdit()->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(testkit::waitUntil([this] { return fokus() == dialog.ExNull.lineEdit(); }));
    }

    testkit::AccessibleEvents told;
};

} // namespace

TEST_F(MainMenuFocusTest, ChoosingACheckItemByKeysGivesTheFocusBackToTheWindowAndTellsTheNewMark)
{
    chooseVehicle1ByKeys();
    EXPECT_FALSE(mainform.Fahrzeug11.checked());
    EXPECT_EQ(QApplication::focusWidget(), mainform.window());
    ASSERT_TRUE(testkit::waitUntil([this] { return !spoken.said.isEmpty(); }));
    EXPECT_EQ(spoken.said.last(), "Fahrzeug 1: nicht gewählt");

    chooseVehicle1ByKeys();
    EXPECT_TRUE(mainform.Fahrzeug11.checked());
    // The list is not cleared between the two choices, so a size of 2 means one notification for
    // each.
    ASSERT_TRUE(testkit::waitUntil([this] { return spoken.said.size() == 2; }));
    EXPECT_EQ(spoken.said.last(), "Fahrzeug 1: gewählt");
}

TEST_F(MainMenuFocusTest, EscapeFromTheMenuBarGivesTheFocusBackToTheWindow)
{
    told.events.clear();
    QTest::keyClick(mainform.window(), Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(testkit::waitUntil([] { return openMenu() != nullptr; }));
    QTest::keyClick(openMenu(), Qt::Key_Escape);
    ASSERT_TRUE(testkit::waitUntil([] { return openMenu() == nullptr; }));
    // The first Escape closed only the popup; this second one goes to whatever has the focus then,
    // to leave the bar as well.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(testkit::waitUntil([this] { return lastFocus(told) == mainform.window(); }));
    EXPECT_TRUE(spoken.said.isEmpty());
}

TEST_F(MainMenuFocusTest, ChoosingWithTheMouseGivesTheFocusBackToo)
{
    QMenu *menu = mainform.Fahrzeugwahl1.submenu();
    told.events.clear();
    menu->popup(mainform.window()->mapToGlobal(QPoint(40, 40)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu, testkit::patienceMs));
    // The geometry is in the menu's own coordinates, as the mouse calls below expect, and is read
    // once the menu is on screen.
    const QRect r = menu->actionGeometry(mainform.Fahrzeug21.action());
    QTest::mouseMove(menu, r.center());
    QTest::mouseClick(menu, Qt::LeftButton, {}, r.center());
    EXPECT_TRUE(testkit::waitUntil([this] { return lastFocus(told) == mainform.window(); }));
    ASSERT_TRUE(testkit::waitUntil([this] { return !spoken.said.isEmpty(); }));
    EXPECT_EQ(spoken.said.last(), "Fahrzeug 2: nicht gewählt");
}

// The dialog's bar, used from the keyboard, hands the focus back to the field.
TEST_F(DialogMenuFocusTest, TheFieldHasTheFocusAgainAfterTheBarSwitchedTheVehicle)
{
    told.events.clear();
    QWidget *field = dialog.ExNull.lineEdit();
    QTest::keyClick(field, Qt::Key_Alt);
    ASSERT_TRUE(testkit::waitUntil([this] { return dialog.Wahlmenu.bar()->activeAction() != nullptr; }));
    // Over the spacer to "Daten für Fahrzeug 2".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The new caption proves that the command ran, so the focus checked next is the one after the
    // switch.
    ASSERT_TRUE(testkit::waitUntil([this] { return dialog.PFahrzeug.caption() == "Daten von Fahrzeug 2:"; }));
    EXPECT_TRUE(testkit::waitUntil([&] { return lastFocus(told) == field; }));
    EXPECT_EQ(fokus(), field);
}

TEST_F(DialogMenuFocusTest, AClickOnTheBarTellsTheFocusOfTheFieldAgain)
{
    QWidget *field = dialog.ExNull.lineEdit();
    told.events.clear();
    waehle(dialog.DatenfrFahrzeug21);
    // The focus ends where it began, so only a fresh event shows that the field was announced
    // again.
    EXPECT_TRUE(testkit::waitUntil([&] { return lastFocus(told) == field; }));
    EXPECT_EQ(fokus(), field);
}

// Every Right in the dialog's bar is answered: the spacer between the two
// commands is read too, as an empty item.
TEST_F(DialogMenuFocusTest, EveryArrowInTheBarLandsOnAnItemWithAName)
{
    QTest::keyClick(dialog.ExNull.lineEdit(), Qt::Key_Alt);
    ASSERT_TRUE(testkit::waitUntil([this] { return dialog.Wahlmenu.bar()->activeAction() != nullptr; }));
    // Alt lands on the first command; three steps then reach the spacer, the second command and,
    // wrapping round, the first again: four names in all.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QStringList heard;
    for (const auto &e : told.of(QAccessible::Focus))
        if (e.object == dialog.Wahlmenu.bar())
            heard << e.name;
    EXPECT_EQ(heard.join(" | ").toStdString(),
              "Daten für Fahrzeug 1 | leer | Daten für Fahrzeug 2 | Daten für Fahrzeug 1");
}
