// SPDX-License-Identifier: GPL-3.0-or-later
// A spin field tells screen readers every change of its value, as Qt's own
// spin box does.
#include "platform/SpinEdit.h"

#include "support/AccessibleEvents.h"
#include "support/Host.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class SpinFieldToldTest : public ::testing::Test
{
protected:
    SpinFieldToldTest()
    {
        field.setMinValue(0);
        field.setMaxValue(1000);
        field.setIncrement(10);
        field.setBounds(20, 10, 70, 26);
        field.setValue(500);
    }

    // The values told for the field since the last look.
    QList<int> toldValues()
    {
        QList<int> values;
        for (const auto &e : told.of(QAccessible::ValueChanged))
            if (e.object == field.lineEdit())
                values << e.value.toInt();
        told.events.clear();
        return values;
    }

    testkit::AccessibleEvents told;
    testkit::Host host{QSize(200, 100)};
    platform::SpinEdit field{host};
};

} // namespace

TEST_F(SpinFieldToldTest, EveryChangeOfTheValueIsTold)
{
    ASSERT_TRUE(told.active());
    host.showActive();
    field.lineEdit()->setFocus(Qt::TabFocusReason);
    told.events.clear();

    field.setValue(250);
    EXPECT_EQ(toldValues(), QList<int>{250});
    QTest::keyClick(field.lineEdit(), Qt::Key_Up);
    EXPECT_EQ(toldValues(), QList<int>{260});
    QTest::keyClick(field.lineEdit(), Qt::Key_End);
    QTest::keyClick(field.lineEdit(), Qt::Key_5);
    EXPECT_EQ(toldValues(), QList<int>{2605}); // read as typed, unlimited
    field.setText("");
    EXPECT_EQ(toldValues(), QList<int>{0}); // no number reads as the minimum
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field.lineEdit());
    ASSERT_NE(iface, nullptr);
    iface->valueInterface()->setCurrentValue(40.0);
    EXPECT_EQ(toldValues(), QList<int>{40});
}
