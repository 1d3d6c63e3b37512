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

#include "platform/AccessibleBus.h"
#include "support/Host.h"

namespace {

using platform::SpinEdit;

// Feeds numbers and text offsets to a spin field the way assistive technology does and compares
// what comes out. Two fixtures build a fresh field per case through StartField: one writes a value
// through the accessible value interface and reads the field's text, the other asks
// textRangeExtents for the rectangle of a character range. Between them, spinValueFrom is called
// directly, with no widget, for the case of no limits. The cases cluster just outside the int
// range, where a conversion made before limiting would go wrong.
struct SetCase
{
    const char *name;
    QVariant value;
    const char *shown; // what the field of 0..1000 shows afterwards, from "500"
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const SetCase &c, std::ostream *os)
{
    *os << c.name;
}

// A start point field, 0 to 1000 in steps of 10, showing 500.
class StartField
{
public:
    StartField()
    {
        field.setMinValue(0);
        field.setMaxValue(1000);
        field.setIncrement(10);
        field.setBounds(20, 10, 70, 26);
        field.setValue(500);
    }

    // Qt caches the interface and owns it, so callers must not delete it. It belongs to the inner
    // line edit, not to the SpinEdit.
    QAccessibleInterface *accessible() { return QAccessible::queryAccessibleInterface(field.lineEdit()); }

    // Must stay declared before the field, which is built on it and has to be destroyed first.
    testkit::Host host{QSize(200, 100)};
    SpinEdit field{host};
};

class SpinFieldSetValue : public ::testing::TestWithParam<SetCase>, public StartField
{
};

TEST_P(SpinFieldSetValue, LimitsTheNumberToTheRangeBeforeConvertingIt)
{
    QAccessibleValueInterface *value = accessible() ? accessible()->valueInterface() : nullptr;
    ASSERT_NE(value, nullptr);
    value->setCurrentValue(GetParam().value);
    EXPECT_EQ(field.text(), GetParam().shown);
}

constexpr double inf = std::numeric_limits<double>::infinity();

// The qlonglong cases catch a plain cut to 32 bits: -2147483649 would wrap to 2147483647 and show
// 1000 instead of 0. Infinities, NaN and text leave the 500 in place, while 1e300 is finite and
// ends at the limit.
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
    // Empty when the input yields no number to set.
    std::optional<int> result;
};

class SpinValueWithoutLimits : public ::testing::TestWithParam<FreeCase>
{
};

TEST_P(SpinValueWithoutLimits, StaysWithinInt)
{
    // Equal limits of 7 must not pin the result to 7: -12 has to come back as -12.
    EXPECT_EQ(platform::spinValueFrom(QVariant(GetParam().value), 7, 7), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Werte, SpinValueWithoutLimits,
                         ::testing::Values(FreeCase{-2147483649.0, std::numeric_limits<int>::min()},
                                           FreeCase{2147483648.0, std::numeric_limits<int>::max()},
                                           FreeCase{1e300, std::numeric_limits<int>::max()},
                                           FreeCase{-12.0, -12}, FreeCase{inf, std::nullopt},
                                           FreeCase{std::nan(""), std::nullopt}));

// A screen reader asks for the place of a range of the text; any range, up to
// the whole int range, is limited to the text before a character is measured.
struct RangeCase
{
    const char *name;
    // The end is exclusive, and -1 stands for the end of the text.
    int start, end;
    bool placed; // the range holds characters of "42"
};

void PrintTo(const RangeCase &c, std::ostream *os)
{
    *os << c.name;
}

class SpinFieldRangeExtents : public ::testing::TestWithParam<RangeCase>, public StartField
{
};

TEST_P(SpinFieldRangeExtents, AreThoseOfTheTextWithinTheRange)
{
    host.showActive();
    field.setText("42");
    QAccessibleInterface *iface = accessible();
    ASSERT_NE(iface, nullptr);
    const QRect whole = platform::textRangeExtents(iface, 0, 2, false);
    // Without this, two empty rectangles would compare equal and the placed cases would prove
    // nothing.
    ASSERT_FALSE(whole.isEmpty());
    const RangeCase &c = GetParam();
    const QRect r = platform::textRangeExtents(iface, c.start, c.end, false);
    if (c.placed)
        EXPECT_EQ(r, whole);
    else
        EXPECT_TRUE(r.isEmpty());
}

constexpr int intMax = std::numeric_limits<int>::max();
constexpr int intMin = std::numeric_limits<int>::min();

// With two characters, -5 to 2 is cut to 0 to 2, while 3 starts past the end and leaves nothing.
// The reversed range must stay empty; swapping its ends would cover the whole text.
INSTANTIATE_TEST_SUITE_P(
    Bereiche, SpinFieldRangeExtents,
    ::testing::Values(RangeCase{"upToIntMax", 0, intMax, true},
                      RangeCase{"wholeIntRange", intMin, intMax, true},
                      RangeCase{"fromBeforeTheText", -5, 2, true}, RangeCase{"toTheEnd", 0, -1, true},
                      RangeCase{"beyondTheText", 3, intMax, false}, RangeCase{"reversed", intMax, 0, false},
                      RangeCase{"empty", 1, 1, false}),
    [](const ::testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.name); });

} // namespace
