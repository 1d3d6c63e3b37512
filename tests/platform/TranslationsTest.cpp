// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts come in German, whatever the user's locale.
#include "platform/Translations.h"

#include <memory>
#include <string>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The entries of a field's context menu, separators left out, one string.
std::string contextMenuTexts()
{
    QLineEdit field;
    field.setText(QStringLiteral("12"));
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions())
        if (!action->isSeparator())
            texts << action->text();
    return texts.join(QStringLiteral(" | ")).toStdString();
}

TEST(Translations, TheFieldsContextMenuIsGerman)
{
    EXPECT_EQ(contextMenuTexts(),
              "&Rückgängig\tStrg+Z | Wieder&herstellen\tStrg+Y | &Ausschneiden\tStrg+X | "
              "&Kopieren\tStrg+C | Einf&ügen\tStrg+V | Löschen | Alles auswählen\tStrg+A");
}

} // namespace
