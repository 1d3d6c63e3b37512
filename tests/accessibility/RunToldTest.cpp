// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader's bridge is told during a run.
#include "MainFixture.h"

#include "support/AccessibleEvents.h"
#include "ui/Laufansage.h"

#include <QAccessible>
#include <QAccessibleInterface>

namespace {

class RunToldTest : public MainFixture
{
protected:
    RunToldTest() { setzeEntwurfsgroesse(); }

    testkit::AccessibleEvents told;
};

} // namespace

// The bridge takes a value change only from an interface that has a value;
// any other it reports as a fault on standard error. The markers tell their
// places by their names.
TEST_F(RunToldTest, EveryValueChangeComesFromAValueAndTheMarkersTellTheirPlacesByName)
{
    ASSERT_TRUE(told.active());
    setzeFahrzeug(1, gleichfoermig(100, 10, +1));
    setzeGezeigt(true, false);
    starte();
    takte(2 * Laufansage::TakteJeSekunde);
    mainform.IGraphClick();
    for (const auto &e : told.of(QAccessible::ValueChanged))
        EXPECT_TRUE(e.hasValueInterface || e.role == QAccessible::ComboBox) << e.name.toStdString();
    QStringList names;
    for (const auto &e : told.of(QAccessible::NameChanged))
        if (e.object == mainform.Auto1.widget())
            names << e.name;
    names.removeDuplicates();
    EXPECT_EQ(names.join(" | ").toStdString(),
              "Fahrzeug 1, rot: 100 m | Fahrzeug 1, rot: 110 m | Fahrzeug 1, rot: 120 m");
}
