// SPDX-License-Identifier: GPL-3.0-or-later
// Only Alt+F is the access key of "fertig": F with Alt and another modifier
// is another key and leaves the dialog open with nothing stored.
#include "DataFixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include "platform/SpinEdit.h"

namespace {

struct AndereTaste
{
    bool aufKnopf; // else in the speed field
    Qt::KeyboardModifiers mods;
};

class DataAccessKeyTest : public DataFixture, public ::testing::WithParamInterface<AndereTaste>
{
};

TEST_P(DataAccessKeyTest, FWithAltAndAnotherModifierDoesNotConfirm)
{
    const AndereTaste taste = GetParam();
    oeffnen();
    dialog.EvNull.setValue(40);
    QWidget *ziel =
        taste.aufKnopf ? static_cast<QWidget *>(dialog.Bfertig.button()) : dialog.EvNull.lineEdit();
    ziel->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(fokus(), ziel);

    QTest::keyClick(fokus(), Qt::Key_F, taste.mods);

    EXPECT_TRUE(dialog.visible());
    EXPECT_FALSE(mainform.Start1.enabled());
    EXPECT_EQ(zustand.Fahrzeug[1].vNull, 0);
    EXPECT_EQ(fokus(), ziel);
}

constexpr Qt::KeyboardModifiers altCtrl = Qt::AltModifier | Qt::ControlModifier;
constexpr Qt::KeyboardModifiers altShift = Qt::AltModifier | Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers altMeta = Qt::AltModifier | Qt::MetaModifier;

INSTANTIATE_TEST_SUITE_P(Tasten, DataAccessKeyTest,
                         ::testing::Values(AndereTaste{true, altCtrl}, AndereTaste{false, altCtrl},
                                           AndereTaste{true, altShift}, AndereTaste{false, altShift},
                                           AndereTaste{false, altMeta},
                                           AndereTaste{true, Qt::ControlModifier}));

} // namespace
