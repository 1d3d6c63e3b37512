// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/WaitUntil.h"
#include "platform/Menu.h"

#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/Form.h"
#include "support/BoxCloser.h"

namespace {

// A window with the shape of the program's menus: a submenu holding commands
// and a separator, a submenu of check items, and commands on the bar.
class MenuTest : public ::testing::Test
{
protected:
    // Both vehicle items start checked. The counting handler captures the item's pointer by value,
    // so each command adds to its own entry in runs; the submenus and the separator get no
    // handler.
    MenuTest()
    {
        for (platform::MenuItem *item : {&fahrzeug1, &fahrzeug2})
            item->setChecked(true);
        for (platform::MenuItem *item : {&neu, &fahrzeug1, &fahrzeug2, &start, &beenden})
            item->setOnClick([this, item] { ++runs[item]; });
    }

    // operator[] inserts a zero for an item that has not run, so asking about it gives 0 and needs
    // no special case.
    int runsOf(platform::MenuItem &item) { return runs[&item]; }

    // Chooses an entry of a submenu with the mouse, as the user does.
    static void chooseInMenu(platform::MenuItem &parent, platform::MenuItem &entry)
    {
        QMenu *menu = parent.submenu();
        menu->popup(QPoint(10, 10));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu, testkit::patienceMs));
        // An entry's rectangle is known only after the menu has been laid out, hence the popup and
        // the wait before this.
        const QRect r = menu->actionGeometry(entry.action());
        ASSERT_TRUE(r.isValid());
        // Moving there first makes the entry the current one, as a real pointer would.
        QTest::mouseMove(menu, r.center());
        QTest::mouseClick(menu, Qt::LeftButton, {}, r.center());
        // A click on a disabled entry can leave the menu open, and an open popup would catch the
        // input of later steps.
        if (menu->isVisible())
            menu->hide();
    }

    platform::Form form;
    platform::MenuBar bar{form};
    // The bar and the items attach themselves to the parent given here, so the declaration order
    // is also the order on screen. Parents have to come before their children.
    platform::MenuItem datei{bar, QStringLiteral("&Datei")};
    platform::MenuItem neu{datei, QStringLiteral("&neu")};
    // The caption "-" alone turns this item into a separator.
    platform::MenuItem trenner{datei, QStringLiteral("-")};
    platform::MenuItem beenden{datei, QStringLiteral("&beenden")};
    platform::MenuItem start{bar, QStringLiteral("&Start")};
    platform::MenuItem wahl{bar, QStringLiteral("&Fahrzeugwahl")};
    platform::MenuItem fahrzeug1{wahl, QStringLiteral("Fahrzeug 1")};
    platform::MenuItem fahrzeug2{wahl, QStringLiteral("Fahrzeug 2")};
    // Keyed by address, which is stable because the items are members of the fixture.
    std::map<platform::MenuItem *, int> runs;
};

TEST_F(MenuTest, BarAndSubmenusInOrder)
{
    // The bar is the window's own menu bar and not an extra widget beside it.
    EXPECT_EQ(bar.bar(), form.window()->menuBar());
    // Compares pointers and order together, so an additional, missing or misplaced entry fails.
    EXPECT_EQ(bar.bar()->actions(), (QList<QAction *>{datei.action(), start.action(), wahl.action()}));

    ASSERT_NE(datei.submenu(), nullptr);
    EXPECT_EQ(datei.action()->menu(), datei.submenu());
    EXPECT_EQ(datei.submenu()->actions(),
              (QList<QAction *>{neu.action(), trenner.action(), beenden.action()}));
    EXPECT_TRUE(trenner.action()->isSeparator());
    EXPECT_FALSE(neu.action()->isSeparator());

    ASSERT_NE(wahl.submenu(), nullptr);
    EXPECT_EQ(wahl.submenu()->actions(), (QList<QAction *>{fahrzeug1.action(), fahrzeug2.action()}));
    // Commands on the bar and entries of submenus have no submenu of their own.
    EXPECT_EQ(start.submenu(), nullptr);
    EXPECT_EQ(neu.submenu(), nullptr);
}

TEST_F(MenuTest, CaptionsKeepTheAccessLetterAndNoItemHasAShortcut)
{
    EXPECT_EQ(datei.caption(), QStringLiteral("&Datei"));
    EXPECT_EQ(beenden.caption(), QStringLiteral("&beenden"));
    EXPECT_EQ(fahrzeug1.caption(), QStringLiteral("Fahrzeug 1"));
    // The letter after & works through the menu and is not a QAction shortcut. A shortcut would
    // also add a key text beside the entry.
    for (platform::MenuItem *item : {&datei, &neu, &beenden, &start, &wahl, &fahrzeug1, &fahrzeug2})
        EXPECT_TRUE(item->action()->shortcuts().isEmpty()) << item->caption().toStdString();
}

TEST_F(MenuTest, SeparatorIsALineOnly)
{
    EXPECT_EQ(trenner.caption(), QStringLiteral("-"));
    QMenu *menu = datei.submenu();
    menu->popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu, testkit::patienceMs));
    const QRect r = menu->actionGeometry(trenner.action());
    ASSERT_FALSE(r.isEmpty());
    // Grabs only the separator's rectangle, so the neighbouring entries cannot add pixels to the
    // count below.
    const QImage shot = menu->grab(r).toImage();
    menu->hide();

    // Everything but the line is the menu's background (its commonest
    // colour): the painted pixels form one unbroken run of one colour in one
    // row, with no glyph before it.
    std::map<QRgb, int> colours;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            ++colours[shot.pixel(x, y)];
    // Finds the colour with the highest pixel count. Taking it from the picture makes the test
    // independent of the style's palette.
    const QRgb background = std::max_element(colours.begin(), colours.end(), [](auto a, auto b) {
                                return a.second < b.second;
                            })->first;
    // The menu's frame may run down either side: a column of one colour.
    auto frameColumn = [&](int x) {
        // A column is frame only if it holds no background and has one colour from top to bottom.
        // A column crossed by the separator has background above or below it, so trimming stops
        // there.
        for (int y = 0; y < shot.height(); ++y)
            if (shot.pixel(x, y) == background || shot.pixel(x, y) != shot.pixel(x, 0))
                return false;
        return true;
    };
    int left = 0, right = shot.width() - 1;
    // Stopping at left == right keeps at least one column, even if each one looks like frame.
    while (left < right && frameColumn(left))
        ++left;
    while (right > left && frameColumn(right))
        --right;
    int row = -1, first = -1, last = -1, count = 0;
    QRgb line = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = left; x <= right; ++x) {
            const QRgb p = shot.pixel(x, y);
            if (p == background)
                continue;
            // The first painted pixel fixes the row and the colour that later ones must match. As
            // the scan runs left to right, last ends at the rightmost painted pixel.
            if (count++ == 0) {
                row = y;
                first = x;
                line = p;
            }
            ASSERT_EQ(y, row) << "painted at " << x << ", " << y;
            ASSERT_EQ(p, line) << "painted at " << x << ", " << y;
            last = x;
        }
    }
    // Also fails when nothing was painted, since count is then 0. Requiring over half the width
    // rules out a short mark or a glyph.
    EXPECT_GT(count, shot.width() / 2);
    // Without gaps the count equals the span: a line from 3 to 100 has 98 pixels, and each hole
    // lowers the count but not the span.
    EXPECT_EQ(count, last - first + 1) << "the line is broken";
}

TEST_F(MenuTest, AccessLetterChoosesACommandOnTheBar)
{
    form.window()->show();
    QApplication::setActiveWindow(form.window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.window(), testkit::patienceMs));
    // Alt+S matches the letter marked in "&Start". That item has no submenu, so the key runs the
    // command instead of opening something.
    QTest::keyClick(form.window(), Qt::Key_S, Qt::AltModifier);
    EXPECT_EQ(runsOf(start), 1);
    form.window()->hide();
}

TEST_F(MenuTest, SetCheckedShowsTheMark)
{
    EXPECT_TRUE(fahrzeug1.checked());
    EXPECT_TRUE(fahrzeug1.action()->isCheckable());
    EXPECT_TRUE(fahrzeug1.action()->isChecked());
    fahrzeug1.setChecked(false);
    EXPECT_FALSE(fahrzeug1.checked());
    EXPECT_FALSE(fahrzeug1.action()->isChecked());
    fahrzeug1.setChecked(true);
    EXPECT_TRUE(fahrzeug1.action()->isChecked());
    // An item never checked shows no mark.
    EXPECT_FALSE(neu.checked());
    EXPECT_FALSE(neu.action()->isChecked());
}

// One way of choosing an item: the mark it starts with, and whether the mouse or click() chooses
// it. The name becomes part of the test's name.
struct ChooseCase
{
    const char *name;
    bool checked;
    bool byMouse;
};

// GoogleTest finds this by argument type and prints the case's name in messages, instead of the
// bytes of the struct.
void PrintTo(const ChooseCase &c, std::ostream *os)
{
    *os << c.name;
}

class MenuChoose : public MenuTest, public ::testing::WithParamInterface<ChooseCase>
{
protected:
    // The mouse path opens wahl, so only entries of that submenu may be passed here.
    void choose(platform::MenuItem &item)
    {
        if (GetParam().byMouse)
            chooseInMenu(wahl, item);
        else
            item.click();
    }
};

// Qt flips a checkable action by itself whenever it is triggered. The item has to cancel that, so
// that the mark changes only through setChecked().
TEST_P(MenuChoose, ChoosingLeavesTheMarkAsItIs)
{
    fahrzeug1.setChecked(GetParam().checked);
    choose(fahrzeug1);
    EXPECT_EQ(runsOf(fahrzeug1), 1);
    EXPECT_EQ(fahrzeug1.checked(), GetParam().checked);
    EXPECT_EQ(fahrzeug1.action()->isChecked(), GetParam().checked);
}

TEST_P(MenuChoose, AHandlerInvertingTheMarkInvertsItOnce)
{
    fahrzeug1.setChecked(GetParam().checked);
    // Replaces the counting handler. If Qt's own flip were still in effect, the two inversions
    // would cancel out: checked, then unchecked by Qt, then checked again by the handler.
    fahrzeug1.setOnClick([this] { fahrzeug1.setChecked(!fahrzeug1.checked()); });
    choose(fahrzeug1);
    EXPECT_EQ(fahrzeug1.checked(), !GetParam().checked);
    EXPECT_EQ(fahrzeug1.action()->isChecked(), !GetParam().checked);
    // The other item is untouched.
    EXPECT_TRUE(fahrzeug2.checked());
}

TEST_P(MenuChoose, DisabledItemNeverRuns)
{
    fahrzeug1.setChecked(GetParam().checked);
    fahrzeug1.setEnabled(false);
    EXPECT_FALSE(fahrzeug1.enabled());
    choose(fahrzeug1);
    // Triggers the QAction directly as well, so the disabled state has to hold below the item's
    // own click() too.
    fahrzeug1.action()->trigger();
    EXPECT_EQ(runsOf(fahrzeug1), 0);
    EXPECT_EQ(fahrzeug1.action()->isChecked(), GetParam().checked);

    // Enabled again, the same way of choosing must work. The count of exactly 1 also shows that
    // the earlier attempts were not stored up.
    fahrzeug1.setEnabled(true);
    choose(fahrzeug1);
    EXPECT_EQ(runsOf(fahrzeug1), 1);
}

// Crosses both marks with both ways of choosing. A resulting name is
// Ways/MenuChoose.DisabledItemNeverRuns/CheckedByClick.
INSTANTIATE_TEST_SUITE_P(
    Ways, MenuChoose,
    ::testing::Values(ChooseCase{"CheckedByClick", true, false}, ChooseCase{"UncheckedByClick", false, false},
                      ChooseCase{"CheckedByMouse", true, true}, ChooseCase{"UncheckedByMouse", false, true}),
    [](const ::testing::TestParamInfo<ChooseCase> &info) { return std::string(info.param.name); });

TEST_F(MenuTest, ChoosingAnEntryInTheFileMenuRunsOnlyIt)
{
    chooseInMenu(datei, beenden);
    EXPECT_EQ(runsOf(beenden), 1);
    // Read through runsOf, so items that did not run give 0 here and not a missing entry.
    EXPECT_EQ(runsOf(neu), 0);
    EXPECT_EQ(runsOf(start), 0);
}

TEST_F(MenuTest, FailingCommandShowsTheErrorBoxAndKeepsTheMark)
{
    fahrzeug2.setOnClick([] { throw std::runtime_error("Befehl gescheitert"); });
    // Created before the click, because the error box opens during the call to click().
    testkit::BoxCloser closer;
    fahrzeug2.click();
    EXPECT_EQ(closer.text(), QStringLiteral("Befehl gescheitert."));
    // The exception leaves the handler early, but the mark set by the fixture must not be flipped
    // on that path either.
    EXPECT_TRUE(fahrzeug2.checked());
    EXPECT_TRUE(fahrzeug2.action()->isChecked());
}

} // namespace
