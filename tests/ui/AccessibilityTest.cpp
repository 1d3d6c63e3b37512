// SPDX-License-Identifier: GPL-3.0-or-later
// Every control a user reaches with the keyboard, and the pictures of the main
// window, have a German name that a screen reader announces.
#include "DataFixture.h"

#include <QAccessible>
#include <QAbstractButton>
#include <QAccessibleInterface>
#include <QLineEdit>
#include <QMainWindow>
#include <QWidget>

namespace {

QString announced(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->text(QAccessible::Name).trimmed() : QString();
}

} // namespace

TEST_F(DataDialogTest, EveryControlTheKeyboardReachesHasAName)
{
    const QList<QWidget *> widgets = dialog.window()->findChildren<QWidget *>();
    int reachable = 0;
    for (QWidget *w : widgets) {
        if (!(w->focusPolicy() & Qt::TabFocus) && w->focusPolicy() != Qt::ClickFocus)
            continue;
        ++reachable;
        EXPECT_FALSE(announced(w).isEmpty()) << w->metaObject()->className() << " has no name";
    }
    // The button, four radio items and three fields at least.
    EXPECT_GE(reachable, 8);
    EXPECT_EQ(announced(dialog.ExNull.lineEdit()), "Startpunkt in m");
    EXPECT_EQ(announced(dialog.Bfertig.button()), "fertig");
}

TEST_F(DataDialogTest, ThePicturesOfTheMainWindowHaveNames)
{
    for (const platform::Control *c : {static_cast<const platform::Control *>(&mainform.IGraph),
                                       static_cast<const platform::Control *>(&mainform.IAutos),
                                       static_cast<const platform::Control *>(&mainform.Auto1),
                                       static_cast<const platform::Control *>(&mainform.Auto2)})
        EXPECT_FALSE(announced(c->widget()).isEmpty());
}
