// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/WaitUntil.h"
#include "platform/RadioGroup.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/Colors.h"
#include "platform/Control.h"
#include "support/Host.h"

namespace {

using platform::RadioGroup;

// Checks a RadioGroup of two items: its index rules, layout, keyboard handling and colours. The
// group sits between two line edits, so tests can tab into it from either side and see where the
// focus lands. SetUp fills the group and chains the tab order; tests that need focus or a finished
// layout call showActive first. Results are read from the group's index and from the QRadioButtons
// that item() hands out, and the two must agree.
class RadioGroupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        group.setBounds(39, 40, 199, 70);
        group.setCaption("Bewegungsart:");
        group.setItems({"gleichförmig", "gleichmäßig beschleunigt"});
        before->setGeometry(10, 5, 80, 24);
        after->setGeometry(10, 130, 80, 24);
        // The chain is set by hand because Qt's default order follows creation, and both edits
        // already exist when setItems runs. Without it, the items would not reliably lie between
        // them.
        QWidget::setTabOrder(before, group.item(0));
        QWidget::setTabOrder(group.item(0), group.item(1));
        QWidget::setTabOrder(group.item(1), after);
    }
    // The fatal assertion returns from this helper only, so a test goes on after a failed
    // activation, with the failure recorded.
    void showActive()
    {
        QWidget *w = host.hostWidget();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w, testkit::patienceMs));
    }

    testkit::Host host{QSize(300, 200)};
    // Like after, it belongs to the host widget, which deletes it.
    QLineEdit *before = new QLineEdit(host.hostWidget());
    RadioGroup group{host};
    QLineEdit *after = new QLineEdit(host.hostWidget());
};

TEST_F(RadioGroupTest, ItemsAndIndexReadBack)
{
    ASSERT_EQ(group.count(), 2);
    EXPECT_EQ(group.item(0)->text(), "gleichförmig");
    EXPECT_EQ(group.item(1)->text(), "gleichmäßig beschleunigt");
    EXPECT_EQ(group.item(2), nullptr);
    EXPECT_EQ(group.item(-1), nullptr);
    // Filling the group selects nothing; -1 stands for no selection.
    EXPECT_EQ(group.itemIndex(), -1);

    struct Case
    {
        // The rows run in sequence and build on each other. Writing 5 is past the end and keeps
        // the 1 from the row before, while -7 clears the selection just as -1 does.
        int written, read;
    } const cases[] = {{0, 0}, {1, 1}, {0, 0}, {-1, -1}, {1, 1}, {5, 1}, {-7, -1}};
    for (const Case &c : cases) {
        group.setItemIndex(c.written);
        EXPECT_EQ(group.itemIndex(), c.read) << c.written;
        for (int i = 0; i < group.count(); ++i)
            EXPECT_EQ(group.item(i)->isChecked(), i == c.read) << c.written << " item " << i;
    }
}

TEST_F(RadioGroupTest, SettingTheSelectedIndexAgainChangesNothing)
{
    group.setItemIndex(1);
    // The spies listen to the buttons themselves, so switching an item off and on again would be
    // noticed even though the index ends up the same.
    QSignalSpy toggled0(group.item(0), &QAbstractButton::toggled);
    QSignalSpy toggled1(group.item(1), &QAbstractButton::toggled);
    group.setItemIndex(1);
    EXPECT_EQ(toggled0.count(), 0);
    EXPECT_EQ(toggled1.count(), 0);
    group.setItemIndex(0);
    // Moving from 1 to 0 toggles each button once: one goes on, the other off.
    EXPECT_EQ(toggled0.count(), 1);
    EXPECT_EQ(toggled1.count(), 1);
}

TEST_F(RadioGroupTest, ItemsStandOneBelowTheOtherInsideTheFrame)
{
    showActive();
    const QRect frame = group.widget()->rect();
    const QRect first = group.item(0)->geometry();
    const QRect second = group.item(1)->geometry();
    EXPECT_EQ(first.left(), second.left());
    // QRect::bottom() is the last row inside the rectangle, top + height - 1, so items that touch
    // without a gap pass.
    EXPECT_GE(second.top(), first.bottom());
    EXPECT_TRUE(frame.contains(first)) << first.x() << "," << first.y();
    EXPECT_TRUE(frame.contains(second)) << second.x() << "," << second.y();
    EXPECT_GT(first.height(), 0);
}

TEST_F(RadioGroupTest, TabStopsOnlyAtTheSelectedItem)
{
    showActive();
    for (const int selected : {0, 1}) {
        group.setItemIndex(selected);
        before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), group.item(selected)) << selected;
        // Sent to whichever widget has the focus. The next stop must be after, not the other item,
        // so the group counts as a single stop.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), after) << selected;
        QTest::keyClick(after, Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), group.item(selected)) << selected;
    }
}

TEST_F(RadioGroupTest, ArrowKeySelectsTheNextItemAndTabFollows)
{
    showActive();
    group.setItemIndex(0);
    group.item(0)->setFocus(Qt::TabFocusReason);
    // The arrow key moves both focus and selection. Coming back with Backtab must then reach the
    // new item and not the one selected at first.
    QTest::keyClick(group.item(0), Qt::Key_Down);
    EXPECT_EQ(group.itemIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), group.item(1));
    after->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(after, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), group.item(1));
}

TEST_F(RadioGroupTest, ClickSelectsAnItem)
{
    showActive();
    group.setItemIndex(0);
    // x = 6 lies near the item's left end, at its indicator, and half the height keeps the point
    // inside for any font.
    QTest::mouseClick(group.item(1), Qt::LeftButton, {}, QPoint(6, group.item(1)->height() / 2));
    EXPECT_EQ(group.itemIndex(), 1);
}

TEST_F(RadioGroupTest, FrameIsFilledWithTheGroupsColour)
{
    group.setColor(platform::colors::menu());
    showActive();
    // Grabs the group with its items, so spots are given in the group's own coordinates and
    // derived from the picture's size.
    const QImage shot = group.widget()->grab().toImage();
    const QRgb menu = platform::colors::menu().rgb();
    const int w = shot.width(), h = shot.height();
    // Inside the frame, right of the items' texts, and outside it above.
    struct Spot
    {
        int x, y;
    } const spots[] = {{w - 6, h / 2}, {w - 6, h - 6}, {w / 2, h - 6}, {w - 6, 1}};
    for (const Spot &s : spots)
        EXPECT_EQ(shot.pixel(s.x, s.y), menu) << "at " << s.x << ", " << s.y;
    // The frame itself shows: a line across the bottom and down the right side.
    EXPECT_NE(shot.pixel(w / 2, h - 1), menu);
    // The bottom row and the rightmost column must differ from the fill; otherwise the spots above
    // would pass for a group that draws no frame.
    EXPECT_NE(shot.pixel(w - 1, h / 2), menu);
}

} // namespace
