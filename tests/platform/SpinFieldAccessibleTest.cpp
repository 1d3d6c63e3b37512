// SPDX-License-Identifier: GPL-3.0-or-later
// What assistive technology reads and sets through a spin field's accessible
// interface, whatever numbers and offsets it sends.
#include "platform/SpinEdit.h"

#include <cmath>
#include <limits>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleTextInterface>
#include <QLineEdit>
#include <QVariant>

#include <gtest/gtest.h>

#include "support/Host.h"

namespace {

using platform::SpinEdit;

struct SetCase
{
    const char *name;
    QVariant value;
    const char *shown; // what the field of 0..1000 shows afterwards, from "500"
};

void PrintTo(const SetCase &c, std::ostream *os)
{
    *os << c.name;
}

class SpinFieldSetValue : public ::testing::TestWithParam<SetCase>
{
protected:
    void SetUp() override
    {
        field.setMinValue(0);
        field.setMaxValue(1000);
        field.setIncrement(10);
        field.setBounds(20, 10, 70, 26);
        field.setValue(500);
    }

    QAccessibleValueInterface *valueOf()
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(field.lineEdit());
        return iface ? iface->valueInterface() : nullptr;
    }

    testkit::Host host{QSize(200, 100)};
    SpinEdit field{host};
};

TEST_P(SpinFieldSetValue, LimitsTheNumberToTheRangeBeforeConvertingIt)
{
    QAccessibleValueInterface *value = valueOf();
    ASSERT_NE(value, nullptr);
    value->setCurrentValue(GetParam().value);
    EXPECT_EQ(field.text(), GetParam().shown);
}

constexpr double inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Werte, SpinFieldSetValue,
    ::testing::Values(
        SetCase{"inRange", QVariant(250.0), "250"}, SetCase{"rounded", QVariant(249.6), "250"},
        SetCase{"intBelow", QVariant(-5), "0"}, SetCase{"belowInt32", QVariant(-2147483649.0), "0"},
        SetCase{"aboveInt32", QVariant(2147483648.0), "1000"},
        SetCase{"longBelowInt32", QVariant(qlonglong(-2147483649LL)), "0"},
        SetCase{"longAboveInt32", QVariant(qlonglong(2147483648LL)), "1000"},
        SetCase{"huge", QVariant(1e300), "1000"}, SetCase{"hugeNegative", QVariant(-1e300), "0"},
        SetCase{"infinity", QVariant(inf), "500"}, SetCase{"minusInfinity", QVariant(-inf), "500"},
        SetCase{"nan", QVariant(std::nan("")), "500"},
        SetCase{"noNumber", QVariant(QStringLiteral("viel")), "500"}),
    [](const ::testing::TestParamInfo<SetCase> &info) { return std::string(info.param.name); });

// The same rule for a field without limits (minimum equal to maximum): the
// int range bounds it.
struct FreeCase
{
    double value;
    std::optional<int> result;
};

class SpinValueWithoutLimits : public ::testing::TestWithParam<FreeCase>
{
};

TEST_P(SpinValueWithoutLimits, StaysWithinInt)
{
    EXPECT_EQ(platform::spinValueFrom(QVariant(GetParam().value), 7, 7), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Werte, SpinValueWithoutLimits,
                         ::testing::Values(FreeCase{-2147483649.0, std::numeric_limits<int>::min()},
                                           FreeCase{2147483648.0, std::numeric_limits<int>::max()},
                                           FreeCase{1e300, std::numeric_limits<int>::max()},
                                           FreeCase{-12.0, -12}, FreeCase{inf, std::nullopt},
                                           FreeCase{std::nan(""), std::nullopt}));

} // namespace
