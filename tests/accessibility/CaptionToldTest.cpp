// SPDX-License-Identifier: GPL-3.0-or-later
// A label or panel whose caption changes tells screen readers so: as a new
// name, or as a new description where the program named it itself.
#include "platform/Label.h"
#include "platform/Panel.h"

#include "support/AccessibleEvents.h"
#include "support/Host.h"

#include <QAccessible>
#include <QAccessibleInterface>

#include <gtest/gtest.h>

namespace {

struct CaptionCase
{
    const char *name;
    bool panel;
    const char *accessibleName; // the program's own name, or none
    QAccessible::Event told;
    QAccessible::Text changed; // the text that reads the new caption
};

void PrintTo(const CaptionCase &c, std::ostream *os)
{
    *os << c.name;
}

class CaptionToldTest : public ::testing::TestWithParam<CaptionCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(told.active());
        host.showExposed();
    }

    platform::Control &control()
    {
        return GetParam().panel ? static_cast<platform::Control &>(panel) : label;
    }
    void setCaption(const QString &caption)
    {
        if (GetParam().panel)
            panel.setCaption(caption);
        else
            label.setCaption(caption);
    }

    // The events of the kind told for the control since the last look, each
    // with the text that the changed one reads then.
    QStringList toldTexts(QAccessible::Event type)
    {
        QStringList texts;
        for (const auto &e : told.of(type))
            if (e.object == control().widget())
                texts << QAccessible::queryAccessibleInterface(e.object)->text(GetParam().changed);
        told.events.clear();
        return texts;
    }

    testkit::AccessibleEvents told;
    testkit::Host host{QSize(300, 100)};
    platform::Label label{host};
    platform::Panel panel{host};
};

} // namespace

TEST_P(CaptionToldTest, EveryChangeAfterTheFirstCaptionIsTold)
{
    const CaptionCase &c = GetParam();
    if (*c.accessibleName)
        control().setAccessibleName(QString::fromUtf8(c.accessibleName));
    setCaption("Daten von Fahrzeug 1:");
    told.events.clear();

    setCaption("Daten von Fahrzeug 2:");
    EXPECT_EQ(toldTexts(c.told), QStringList{"Daten von Fahrzeug 2:"});
    setCaption("Daten von Fahrzeug 2:"); // the same again: nothing to tell
    EXPECT_EQ(toldTexts(c.told), QStringList{});
    setCaption("  Daten   von Fahrzeug 1:");
    EXPECT_EQ(toldTexts(c.told), QStringList{"Daten von Fahrzeug 1:"});
}

INSTANTIATE_TEST_SUITE_P(
    Beschriftungen, CaptionToldTest,
    ::testing::Values(CaptionCase{"label", false, "", QAccessible::NameChanged, QAccessible::Name},
                      CaptionCase{"panel", true, "", QAccessible::NameChanged, QAccessible::Name},
                      CaptionCase{"namedLabel", false, "Kopf", QAccessible::DescriptionChanged,
                                  QAccessible::Description},
                      CaptionCase{"namedPanel", true, "Fahrzeug", QAccessible::DescriptionChanged,
                                  QAccessible::Description}),
    [](const ::testing::TestParamInfo<CaptionCase> &info) { return std::string(info.param.name); });
