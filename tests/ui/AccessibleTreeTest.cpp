// SPDX-License-Identifier: GPL-3.0-or-later
// The accessibility tree as a screen reader walks it from each window: what
// it holds, what each part is called and what it tells.
#include "DataFixture.h"

#include <functional>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QAccessibleValueInterface>
#include <QMainWindow>

namespace {

// The first node below root, root included, for which wanted holds.
QAccessibleInterface *finde(QAccessibleInterface *root,
                            const std::function<bool(QAccessibleInterface *)> &wanted)
{
    // Covers a failed query as well as a null child met during the recursion, so callers need not
    // check before searching.
    if (!root)
        return nullptr;
    // The node is tested before its children, so a parent wins over a descendant that matches too.
    if (wanted(root))
        return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (QAccessibleInterface *found = finde(root->child(i), wanted))
            return found;
    return nullptr;
}

// Both conditions have to hold on the same node. Capturing by reference is fine here because the
// search finishes before this function returns.
QAccessibleInterface *finde(QAccessibleInterface *root, QAccessible::Role role, const QString &name)
{
    return finde(root, [&](QAccessibleInterface *i) {
        return i->role() == role && i->text(QAccessible::Name) == name;
    });
}

TEST_F(DataFixture, TheMainWindowHoldsTheDiagramWithItsPressAction)
{
    QAccessibleInterface *fenster = QAccessible::queryAccessibleInterface(mainform.window());
    ASSERT_NE(fenster, nullptr);
    EXPECT_EQ(fenster->role(), QAccessible::Window);
    // Compared untrimmed, so the six leading spaces of the title are part of what is expected.
    EXPECT_EQ(fenster->text(QAccessible::Name), "      Vantrello");
    // Only the beginning of the name is fixed; whatever follows it does not affect the search.
    QAccessibleInterface *diagramm = finde(fenster, [](QAccessibleInterface *i) {
        return i->text(QAccessible::Name).startsWith("Weg-Zeit-Diagramm");
    });
    ASSERT_NE(diagramm, nullptr) << "no diagram in the main window's tree";
    ASSERT_NE(diagramm->actionInterface(), nullptr);
    EXPECT_TRUE(
        diagramm->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

// The expected state of one field, found by name. AccessibilityTest.cpp has a different Feld at
// global scope; the unnamed namespace here keeps the two types apart when both files are linked
// into one program.
struct Feld
{
    const char *name;
    // wert is what the field shows for vehicle 1 right after opening, before any input: 10 for the
    // speed and 0 for the other two.
    int wert, minimum, maximum, schritt;
    const char *beschreibung;
};

TEST_F(DataFixture, TheDialogHoldsItsHeaderPanelFieldsAndMenuByName)
{
    oeffnen();
    QAccessibleInterface *fenster = QAccessible::queryAccessibleInterface(dialog.window());
    ASSERT_NE(fenster, nullptr);
    EXPECT_EQ(fenster->text(QAccessible::Name), "Daten der Fahrzeuge");
    EXPECT_NE(finde(fenster, QAccessible::StaticText, "Festlegung der Bewegungsgrößen:"), nullptr)
        << "header";
    EXPECT_NE(finde(fenster,
                    [](QAccessibleInterface *i) {
                        // The role is checked too, so that a label with the same text cannot pass
                        // for the panel.
                        return i->text(QAccessible::Name) == "Daten von Fahrzeug 1:" &&
                            i->role() != QAccessible::StaticText;
                    }),
              nullptr)
        << "the vehicle panel is not named by its caption";

    for (const Feld &f : {Feld{"Startpunkt in m", 0, 0, 1000, 10, "0 bis 1000, Schritt 10"},
                          Feld{"Anfangsgeschwindigkeit in m/s", 10, 0, 500, 10, "0 bis 500, Schritt 10"},
                          Feld{"Beschleunigung in m/s²", 0, 0, 50, 1, "0 bis 50, Schritt 1"}}) {
        // Adds the field's name to each failure inside the loop, where the line alone would not
        // tell which row failed. A failed ASSERT ends the whole test, so later rows are then not
        // checked.
        SCOPED_TRACE(f.name);
        QAccessibleInterface *feld = finde(fenster, QAccessible::SpinBox, f.name);
        ASSERT_NE(feld, nullptr) << "no spin box so named";
        QAccessibleValueInterface *v = feld->valueInterface();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->currentValue().toInt(), f.wert);
        EXPECT_EQ(v->minimumValue().toInt(), f.minimum);
        EXPECT_EQ(v->maximumValue().toInt(), f.maximum);
        EXPECT_EQ(v->minimumStepSize().toInt(), f.schritt);
        // The description repeats range and step in words, so a change to a field's limits has to
        // be made in both the numbers and the text of its row.
        EXPECT_EQ(feld->text(QAccessible::Description), f.beschreibung);
    }

    // Searched by role alone, which yields the first menu bar in tree order.
    QAccessibleInterface *menue =
        finde(fenster, [](QAccessibleInterface *i) { return i->role() == QAccessible::MenuBar; });
    ASSERT_NE(menue, nullptr);
    QStringList eintraege;
    for (int i = 0; i < menue->childCount(); ++i) {
        QAccessibleInterface *e = menue->child(i);
        EXPECT_EQ(e->role(), QAccessible::MenuItem);
        EXPECT_FALSE(e->state().invisible) << e->text(QAccessible::Name).toStdString();
        eintraege << e->text(QAccessible::Name);
    }
    // Comparing the whole list fixes number and order of the entries, with the spacer between the
    // two commands.
    EXPECT_EQ(eintraege, (QStringList{"Daten für Fahrzeug 1", "leer", "Daten für Fahrzeug 2"}));
}

} // namespace
