// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/WaitUntil.h"
#include "DataFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include "platform/Menu.h"
#include "platform/SpinEdit.h"

DataFixture::DataFixture()
{
    mainform.Timer2.setEnabled(false); // the title card plays no part here
}

void DataFixture::SetUp()
{
    // The strip's bitmap takes the image's size at the first opening, so the
    // maximized layout must have arrived by then, as it has for a user.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainform.window(), testkit::patienceMs));
    QCoreApplication::processEvents();
}

void DataFixture::oeffnen()
{
    // The user chooses "&Werte ändern" in the active main window. Offscreen, a
    // dialog that hid itself stays the focus window, and showing it again
    // straight away would not activate it.
    mainform.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainform.window(), testkit::patienceMs));
    mainform.ndern1Click();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.window(), testkit::patienceMs));
    ASSERT_EQ(QApplication::activeWindow(), dialog.window());
}

void DataFixture::tippe(platform::SpinEdit &edit, const QString &text)
{
    edit.lineEdit()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(fokus(), edit.lineEdit());
    edit.lineEdit()->selectAll();
    QTest::keyClicks(fokus(), text);
    ASSERT_EQ(edit.text(), text);
}

void DataFixture::waehle(platform::MenuItem &item)
{
    QMenuBar *bar = dialog.Wahlmenu.bar();
    const QRect feld = bar->actionGeometry(item.action());
    ASSERT_FALSE(feld.isEmpty()) << item.caption().toStdString();
    QTest::mouseClick(bar, Qt::LeftButton, {}, feld.center());
}

QWidget *DataFixture::fokus()
{
    return QApplication::focusWidget();
}

QWidget *DataFixture::fokusImDialog() const
{
    return dialog.window()->focusWidget();
}

void erwarteDaten(const TFahrzeugDaten &actual, const TFahrzeugDaten &expected)
{
    EXPECT_EQ(actual.xNull, expected.xNull);
    EXPECT_EQ(actual.vNull, expected.vNull);
    EXPECT_EQ(actual.aNull, expected.aNull);
    EXPECT_EQ(actual.Richtung, expected.Richtung);
    EXPECT_EQ(actual.Beschleunigt, expected.Beschleunigt);
}
