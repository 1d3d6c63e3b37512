// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SpinEdit.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <string>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/Control.h"
#include "support/Host.h"
#include "support/Probes.h"
#include "support/WaitUntil.h"

namespace {

using platform::SpinEdit;

// Counts the key presses that reach the window behind the field.
class KeyCounter final : public QObject
{
public:
    int presses = 0;

protected:
    // Returning false lets each event go on to the watched object, so counting does not change
    // what happens to a key.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            ++presses;
        return false;
    }
};

// The arrow drawn in the upper (direction +1) or lower half of the field's
// right edge, as a click finds it.
QWidget *arrowOf(const SpinEdit &edit, int direction)
{
    QWidget *box = edit.widget();
    // For a box of 70 x 26 this is x = 62 with y = 6 for the upper arrow and y = 19 for the lower
    // one.
    const QPoint at(box->width() - 8, direction > 0 ? box->height() / 4 : box->height() * 3 / 4);
    QWidget *arrow = box->childAt(at);
    EXPECT_NE(arrow, nullptr);
    EXPECT_NE(arrow, edit.lineEdit());
    return arrow;
}

// Fields are 26 high, so with tops at 10 and 50 the two of the fixture do not overlap, and a click
// meets just one of them.
void configure(SpinEdit &e, int min, int max, int step, int top)
{
    e.setMinValue(min);
    e.setMaxValue(max);
    e.setIncrement(step);
    e.setBounds(20, top, 70, 26);
}

class SpinEditTest : public ::testing::Test
{
protected:
    // Limits and steps come before the values, since setValue limits to the range in force at that
    // moment. Tests that set no others rely on 0 to 1000 in steps of 10 for start.
    void SetUp() override
    {
        configure(start, 0, 1000, 10, 10);
        configure(speed, 0, 500, 10, 50);
        start.setValue(0);
        speed.setValue(10);
    }
    // A failed ASSERT_TRUE in here ends this helper alone; the test that called it runs on.
    void showAndFocusStart()
    {
        host.showActive();
        start.lineEdit()->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(start.lineEdit()->hasFocus());
    }

    testkit::Host host{QSize(400, 200)};
    // The order of construction is Qt's default tab order: Tab leads from start to speed and
    // Backtab back again, which the focus tests rely on.
    SpinEdit start{host};
    SpinEdit speed{host};
};

// ---- reading -------------------------------------------------------------

struct ParseCase
{
    const char16_t *text;
    // Empty where the text is no integer or one outside the int32 range.
    std::optional<std::int32_t> number;
};

// Shared by the parser test and the value() test. The sign belongs to the range check: $80000000
// is one too large, while -$80000000 is exactly the smallest int32. Spaces may lead but not
// follow, and a sign must stand directly before the number or its $.
const ParseCase parseCases[] = {
    {u"", std::nullopt},
    {u"-", std::nullopt},
    {u"+", std::nullopt},
    {u"1,5", std::nullopt},
    {u"1.5", std::nullopt},
    {u" 12", 12},
    {u"   -7", -7},
    {u"+12", 12},
    {u"-50", -50},
    {u"2000", 2000},
    {u"0000000000012", 12},
    {u"-0", 0},
    {u"$1F", 31},
    {u"$1f", 31},
    {u"-$10", -16},
    {u"+$A", 10},
    {u"$", std::nullopt},
    {u"-$", std::nullopt},
    {u"$7FFFFFFF", 2147483647},
    {u"$80000000", std::nullopt},
    {u"-$80000000", std::numeric_limits<std::int32_t>::min()},
    {u"$FFFFFFFF", std::nullopt},
    {u"2147483647", 2147483647},
    {u"2147483648", std::nullopt},
    {u"-2147483648", std::numeric_limits<std::int32_t>::min()},
    {u"-2147483649", std::nullopt},
    {u"99999999999999999999", std::nullopt},
    {u"abc", std::nullopt},
    {u"12a", std::nullopt},
    {u"1F", std::nullopt},
    {u"12 ", std::nullopt},
    {u"- 5", std::nullopt},
    {u"+-5", std::nullopt},
    {u"\t5", std::nullopt},
    {u"$ 1", std::nullopt},
    {u"1e3", std::nullopt},
    {u"x1y", std::nullopt},
    {u"\u0661\u0662", std::nullopt}, // Arabic-Indic digits
    {u"\uFF11\uFF12", std::nullopt}, // full-width digits
};

TEST(SpinEditParse, TableOfTexts)
{
    for (const ParseCase &c : parseCases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(SpinEdit::parseInteger(text), c.number) << '"' << text.toStdString() << '"';
    }
}

TEST_F(SpinEditTest, ValueReadsTheTextUnlimitedOrTheMinimum)
{
    // A minimum other than 0 shows which texts fall back to it.
    start.setMinValue(7);
    // The limits are now 7 and 1000, yet "-50" and "2000" must read as they stand. Only a text
    // with no number gives 7.
    for (const ParseCase &c : parseCases) {
        const QString text = QString::fromUtf16(c.text);
        start.setText(text);
        EXPECT_EQ(start.text(), text);
        EXPECT_EQ(start.value(), c.number.value_or(7)) << '"' << text.toStdString() << '"';
    }
}

TEST_F(SpinEditTest, SetValueLimitsAndShowsDecimal)
{
    // Equal limits mean no limits: with 5 and 5 the value -50 is kept, and with 0 and 0 even the
    // largest int is.
    struct Case
    {
        int min, max, written;
        const char *shown;
    } const cases[] = {
        {0, 1000, 2000, "1000"},          {0, 1000, -50, "0"}, {0, 1000, 500, "500"}, {5, 5, -50, "-50"},
        {0, 0, 2147483647, "2147483647"}, {0, 50, 0x1F, "31"},
    };
    for (const Case &c : cases) {
        start.setMinValue(c.min);
        start.setMaxValue(c.max);
        start.setValue(c.written);
        EXPECT_EQ(start.text(), QString::fromLatin1(c.shown)) << c.min << ".." << c.max << " " << c.written;
    }
}

// The rules read independently: a regular expression for the form, and the
// standard library's conversion for the range.
std::optional<std::int32_t> referenceRead(const std::string &utf8)
{
    // The digit group admits hex letters with or without a $, so "1F" passes here and is refused
    // below. Matching runs over UTF-8 bytes, so digits of other scripts, being several non-ASCII
    // bytes each, do not match.
    static const std::regex form(R"( *([+-]?)(\$?)([0-9A-Fa-f]+))");
    std::smatch m;
    if (!std::regex_match(utf8, m, form))
        return std::nullopt;
    const bool hex = m[2].length() > 0;
    std::string digits = m[3].str();
    if (!hex && digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    // Leading zeros must go before the digits are counted: "0000000000012" has 13 digits but is
    // just 12. A text of zeros alone becomes a single "0".
    const auto firstNonZero = digits.find_first_not_of('0');
    digits = firstNonZero == std::string::npos ? "0" : digits.substr(firstNonZero);
    // Keeps std::stoll from throwing on overflow: 10 decimal digits reach 9999999999 at most and 8
    // hex digits 4294967295, and both fit a long long.
    if (digits.size() > (hex ? 8u : 10u))
        return std::nullopt;
    long long v = std::stoll(digits, nullptr, hex ? 16 : 10);
    // The sign is applied before the range check, because -2147483648 is allowed and 2147483648 is
    // not.
    if (m[1] == "-")
        v = -v;
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(v);
}

TEST_F(SpinEditTest, RandomTextsReadAsTheRulesSay)
{
    // Entries are strings since U+1F600 takes two UTF-16 units. "0", "9" and the space are listed
    // twice and so drawn twice as often as the others.
    const std::vector<QString> alphabet = {
        "0",
        "1",
        "2",
        "3",
        "4",
        "5",
        "6",
        "7",
        "8",
        "9",
        "0",
        "9",
        "+",
        "-",
        "$",
        " ",
        " ",
        "a",
        "F",
        "f",
        "g",
        "x",
        ",",
        ".",
        "\t",
        "\n",
        QString::fromUtf16(u"\u00E4"),
        QString::fromUtf16(u"\u20AC"),
        QString::fromUtf16(u"\u0661"),
        QString::fromUtf16(u"\uFF10"),
        QString::fromUtf16(u"\U0001F600"),
    };
    const QString hexDigits = QStringLiteral("0123456789abcdefABCDEF");
    // The fixed seed gives the same sequence on every run, so a failing text comes up again.
    std::mt19937 rng(20240611);
    // Gives an index from 0 to n - 1; n must not be 0, as n - 1 would wrap round to the largest
    // size_t.
    const auto pick = [&rng](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng);
    };

    for (int round = 0; round < 4000; ++round) {
        QString text;
        // Even rounds mostly give texts to be refused; odd ones build spaces, sign, $ and digits
        // in their valid order to reach the number rules.
        if (round % 2 == 0) {
            // Free mix of everything.
            const std::size_t length = pick(15);
            for (std::size_t i = 0; i < length; ++i)
                text += alphabet[pick(alphabet.size())];
        } else {
            // Near the valid form, long enough to cross the int32 limits.
            text += QString(static_cast<qsizetype>(pick(3)), u' ');
            // Both 0 and 3 add no sign, which leaves about half of these texts unsigned.
            const std::size_t sign = pick(4);
            if (sign == 1)
                text += u'-';
            else if (sign == 2)
                text += u'+';
            const bool hex = pick(3) == 0;
            if (hex)
                text += u'$';
            // Up to 10 hex or 12 decimal digits, two more than the longest int32 has in either
            // notation. A length of 0 leaves a bare sign or $, which must be refused.
            const std::size_t length = pick(hex ? 11 : 13);
            // The 22 hex characters are ten digits and six letters in both cases.
            for (std::size_t i = 0; i < length; ++i)
                text += hex ? hexDigits[static_cast<qsizetype>(pick(22))]
                            : QChar(u'0' + static_cast<char16_t>(pick(10)));
            // About one text in ten gets a stray character at its end, such as "12a", or a further
            // digit that keeps it valid.
            if (pick(10) == 0)
                text += alphabet[pick(alphabet.size())];
        }
        const auto expected = referenceRead(text.toStdString());
        // ASSERT stops at the first text that differs, where EXPECT could report thousands.
        ASSERT_EQ(SpinEdit::parseInteger(text), expected) << '"' << text.toStdString() << '"';
        start.setText(text);
        ASSERT_EQ(start.value(), expected.value_or(start.minValue())) << '"' << text.toStdString() << '"';
    }
}

// ---- typing --------------------------------------------------------------

TEST_F(SpinEditTest, TypedCharactersTakenOrRefusedWithABeep)
{
    showAndFocusStart();
    const QString separator = QLocale::system().decimalPoint();
    struct Case
    {
        QString typed;
        bool taken;
    };
    std::vector<Case> cases = {
        {"7", true},  {"0", true},  {"+", true},  {"-", true},  {separator, true},
        {"a", false}, {"$", false}, {" ", false}, {"x", false}, {"%", false},
    };
    // Where the system's decimal separator is itself a comma, the table already lists it as taken,
    // and this case would contradict it.
    if (separator != ",")
        cases.push_back({",", false});
    for (const Case &c : cases) {
        start.setText("12");
        // With the caret at the end, a typed "+" gives "12+". It is taken although the result is
        // no number: typing judges the character, not the text it makes.
        start.lineEdit()->end(false);
        // The probe's count runs on through the tests, so each case compares it with the count
        // before.
        const int beeps = testkit::BeepProbe::count();
        QTest::keyClicks(start.lineEdit(), c.typed);
        EXPECT_EQ(start.text(), c.taken ? "12" + c.typed : QStringLiteral("12")) << c.typed.toStdString();
        EXPECT_EQ(testkit::BeepProbe::count() - beeps, c.taken ? 0 : 1) << c.typed.toStdString();
    }
}

// Dead keys and input methods hand over composed text rather than key
// presses; each character of it is taken or refused as a typed one is.
TEST_F(SpinEditTest, ComposedTextGoesThroughTheTypingRule)
{
    showAndFocusStart();
    const QString separator = QLocale::system().decimalPoint();
    struct Case
    {
        QString composed;
        QString shown;
        int beeps;
    };
    // In "1x2" each character is judged alone: 1 and 2 are taken and x is refused with one beep,
    // so "5" becomes "512".
    const std::vector<Case> cases = {
        {QStringLiteral("²"), "5", 1},
        {QStringLiteral("ê"), "5", 1},
        {QStringLiteral("á"), "5", 1},
        {"^", "5", 1},
        {"´", "5", 1},
        {"7", "57", 0},
        {"-", "5-", 0},
        {separator, "5" + separator, 0},
        {"1x2", "512", 1},
    };
    for (const Case &c : cases) {
        start.setText("5");
        start.lineEdit()->end(false);
        const int beeps = testkit::BeepProbe::count();
        // Carries the text as a commit string and is sent straight to the field, so no key press
        // takes part.
        QInputMethodEvent composed;
        composed.setCommitString(c.composed);
        QApplication::sendEvent(start.lineEdit(), &composed);
        EXPECT_EQ(start.text(), c.shown) << c.composed.toStdString();
        EXPECT_EQ(testkit::BeepProbe::count() - beeps, c.beeps) << c.composed.toStdString();
    }
}

TEST_F(SpinEditTest, ControlKeysEditWithoutBeeping)
{
    showAndFocusStart();
    start.setText("123");
    start.lineEdit()->end(false);
    const int beeps = testkit::BeepProbe::count();
    QTest::keyClick(start.lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(start.text(), "12");
    QTest::keyClick(start.lineEdit(), Qt::Key_Home);
    // Home has put the caret before the 1, so Delete turns "12" into "2".
    QTest::keyClick(start.lineEdit(), Qt::Key_Delete);
    EXPECT_EQ(start.text(), "2");
    // Typed plainly, "a" is refused with a beep; with Ctrl it must select all and stay silent.
    QTest::keyClick(start.lineEdit(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(start.lineEdit()->selectedText(), "2");
    EXPECT_EQ(testkit::BeepProbe::count(), beeps);
}

TEST_F(SpinEditTest, PastedTextMayHoldAnything)
{
    showAndFocusStart();
    QApplication::clipboard()->setText(QStringLiteral("x1y"));
    // The paste replaces the whole selection, so the field holds just the clipboard's text.
    start.lineEdit()->selectAll();
    const int beeps = testkit::BeepProbe::count();
    QTest::keyClick(start.lineEdit(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(start.text(), "x1y");
    // Unlike typing, pasting filters nothing, so the text stays as it is and value() falls back to
    // the minimum of 0.
    EXPECT_EQ(start.value(), 0);
    EXPECT_EQ(testkit::BeepProbe::count(), beeps);
}

TEST_F(SpinEditTest, EnterBeepsAndGoesNoFurther)
{
    showAndFocusStart();
    KeyCounter behind;
    // Qt passes a key press that a widget ignores on to its parent, so one let through by the
    // field would be counted here.
    host.hostWidget()->installEventFilter(&behind);
    start.setText("2000");
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        const int beeps = testkit::BeepProbe::count();
        // Sent by hand so that its accepted flag can be read afterwards; keyClick below then takes
        // the usual route.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(start.lineEdit(), &press);
        EXPECT_TRUE(press.isAccepted());
        EXPECT_EQ(testkit::BeepProbe::count() - beeps, 1);
        QTest::keyClick(start.lineEdit(), key);
        EXPECT_EQ(testkit::BeepProbe::count() - beeps, 2);
    }
    EXPECT_EQ(behind.presses, 0);
    // 2000 is above the maximum of 1000, so the unchanged text shows that Enter does not limit it
    // as leaving the field would.
    EXPECT_EQ(start.text(), "2000");
    EXPECT_TRUE(start.lineEdit()->hasFocus());
    host.hostWidget()->removeEventFilter(&behind);
}

// ---- stepping ------------------------------------------------------------

TEST_F(SpinEditTest, UpAndDownKeysStepThroughReadAddWrite)
{
    showAndFocusStart();
    constexpr int maxInt = std::numeric_limits<int>::max();
    constexpr int minInt = std::numeric_limits<int>::min();
    // Each step reads the text, adds and then limits: 995 + 10 = 1005 is written as 1000, 2000 -
    // 10 = 1990 as 1000 too, and $1F is 31, so 41 in decimal. Without limits, 2147483640 + 10
    // would pass the int range and stops at its end.
    struct Case
    {
        int min, max, step;
        QString text;
        Qt::Key key;
        QString after;
    } const cases[] = {
        {0, 1000, 10, "abc", Qt::Key_Up, "10"}, // not a number reads as the minimum
        {0, 1000, 10, "", Qt::Key_Up, "10"},
        {0, 1000, 10, "500", Qt::Key_Up, "510"},
        {0, 1000, 10, "500", Qt::Key_Down, "490"},
        {0, 1000, 10, "1000", Qt::Key_Up, "1000"},
        {0, 1000, 10, "995", Qt::Key_Up, "1000"},
        {0, 1000, 10, "0", Qt::Key_Down, "0"},
        {0, 1000, 10, "2000", Qt::Key_Down, "1000"}, // read unlimited, written limited
        {0, 1000, 10, "$1F", Qt::Key_Up, "41"},
        {0, 0, 10, "2147483640", Qt::Key_Up, QString::number(maxInt)}, // no wrap without limits
        {0, 0, 10, "-2147483640", Qt::Key_Down, QString::number(minInt)},
        {minInt, maxInt, maxInt, "2147483647", Qt::Key_Up, QString::number(maxInt)},
    };
    for (const Case &c : cases) {
        start.setMinValue(c.min);
        start.setMaxValue(c.max);
        start.setIncrement(c.step);
        start.setText(c.text);
        QTest::keyClick(start.lineEdit(), c.key);
        EXPECT_EQ(start.text(), c.after) << c.text.toStdString();
    }
}

TEST_F(SpinEditTest, ArrowClickStepsOnceAndFocusesTheField)
{
    host.showActive();
    // Focus starts on the other field, so that finding it on start afterwards is the work of the
    // click.
    speed.lineEdit()->setFocus(Qt::OtherFocusReason);
    start.setValue(100);
    QTest::mouseClick(arrowOf(start, +1), Qt::LeftButton);
    EXPECT_EQ(start.text(), "110");
    EXPECT_TRUE(start.lineEdit()->hasFocus());
    QTest::mouseClick(arrowOf(start, -1), Qt::LeftButton);
    QTest::mouseClick(arrowOf(start, -1), Qt::LeftButton);
    EXPECT_EQ(start.text(), "90");
}

TEST_F(SpinEditTest, ArrowPressFocusesAndReleaseAwayDoesNotStep)
{
    host.showActive();
    speed.lineEdit()->setFocus(Qt::OtherFocusReason);
    start.setValue(100);
    QWidget *up = arrowOf(start, +1);
    // Only pressed: the focus moves at once, but the value must still be 100.
    QTest::mousePress(up, Qt::LeftButton);
    EXPECT_TRUE(start.lineEdit()->hasFocus());
    // Not a click into the field, so its text is selected.
    EXPECT_EQ(start.lineEdit()->selectedText(), "100");
    EXPECT_EQ(start.text(), "100");
    QTest::mouseMove(up, QPoint(-20, -20));
    // The release at (-20, -20) is outside the arrow, so the press does not become a click.
    QTest::mouseRelease(up, Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_EQ(start.text(), "100");
}

TEST_F(SpinEditTest, HoldingAnArrowRepeatsUntilReleased)
{
    host.showActive();
    start.setValue(0);
    QWidget *up = arrowOf(start, +1);
    QElapsedTimer clock;
    // Started before the press, so it shows at least the time the arrow has been held; below 300
    // ms the first repeat cannot be due yet.
    clock.start();
    QTest::mousePress(up, Qt::LeftButton);
    QTest::qWait(150);
    // Nothing before the first repeat at 400 ms (checked only if the wait was short).
    if (clock.elapsed() < 300) {
        EXPECT_EQ(start.value(), 0);
    }
    // Then it repeats, every 100 ms.
    EXPECT_TRUE(testkit::waitUntil([&] { return start.value() >= 40; })) << start.value();
    QTest::mouseRelease(up, Qt::LeftButton);
    // Read after the release, since the value may have gone past 40 while the test was waiting.
    const int released = start.value();
    // Long enough for three more repeats at 100 ms each, had the release not stopped them.
    QTest::qWait(350);
    EXPECT_EQ(start.value(), released);
}

// ---- focus ---------------------------------------------------------------

// A field never goes on showing a text that is read as something else.
TEST_F(SpinEditTest, LeavingTheFieldLimitsANumberAndShowsTheMinimumForOtherText)
{
    // "+12" is a number within the limits and stays as typed, "$7FF" is 2047 and is limited to
    // 1000 in silence. "2147483648" does not fit an int32, so it counts as other text and gives
    // the minimum with a beep, not the maximum.
    struct Case
    {
        QString typed;
        QString afterLeaving;
        int beeps;
    } const cases[] = {
        {"2000", "1000", 0}, {"-50", "0", 0}, {"+12", "+12", 0}, {"+7", "+7", 0}, {"$7FF", "1000", 0},
        {"2,5", "0", 1},     {"2.5", "0", 1}, {"1e3", "0", 1},   {"12a", "0", 1}, {" ", "0", 1},
        {"-", "0", 1},       {"", "0", 1},    {"abc", "0", 1},   {"0", "0", 0},   {"2147483648", "0", 1},
    };
    showAndFocusStart();
    for (const Case &c : cases) {
        // Tab has moved the focus to speed in the round before, so each round must bring it back.
        start.lineEdit()->setFocus(Qt::OtherFocusReason);
        start.setText(c.typed);
        // Counted after the text is set, so the difference holds just the beeps of leaving.
        const int beeps = testkit::BeepProbe::count();
        QTest::keyClick(start.lineEdit(), Qt::Key_Tab);
        ASSERT_TRUE(speed.lineEdit()->hasFocus());
        EXPECT_EQ(start.text(), c.afterLeaving) << c.typed.toStdString();
        EXPECT_EQ(testkit::BeepProbe::count() - beeps, c.beeps) << c.typed.toStdString();
    }
}

TEST_F(SpinEditTest, AMinimumOtherThanZeroIsShownForOtherText)
{
    showAndFocusStart();
    // With -20 as the minimum, the text shown on leaving can be told from a fixed 0.
    start.setMinValue(-20);
    start.setText("2,5");
    QTest::keyClick(start.lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(start.text(), "-20");
    EXPECT_EQ(start.value(), -20);
}

// What a screen reader reads of the field once it has been left: the text
// and the value shown, not the text that was typed.
TEST_F(SpinEditTest, AScreenReaderReadsTheValueShownOnLeaving)
{
    showAndFocusStart();
    start.setMinValue(-20);
    start.setText("12a");
    QTest::keyClick(start.lineEdit(), Qt::Key_Tab);
    ASSERT_EQ(start.text(), "-20");
    // Text and value are asked for separately, as they are two interfaces of the same field and
    // both must follow the correction.
    QAccessibleInterface *field = QAccessible::queryAccessibleInterface(start.lineEdit());
    ASSERT_NE(field, nullptr);
    ASSERT_NE(field->textInterface(), nullptr);
    ASSERT_NE(field->valueInterface(), nullptr);
    // The end offset is exclusive, so 0 to characterCount() is the whole text.
    EXPECT_EQ(field->textInterface()->text(0, field->textInterface()->characterCount()), "-20");
    EXPECT_EQ(field->valueInterface()->currentValue().toInt(), -20);
}

TEST_F(SpinEditTest, AnotherWindowBecomingActiveIsNoLeaving)
{
    showAndFocusStart();
    // Above the maximum of 1000: had the field treated this as leaving, it would show 1000
    // instead.
    start.setText("2000");
    QWidget other;
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other, testkit::patienceMs));
    EXPECT_EQ(start.text(), "2000");
    EXPECT_EQ(start.value(), 2000);
}

TEST_F(SpinEditTest, GainingTheFocusSelectsAllExceptByAClickInto)
{
    showAndFocusStart();
    speed.setText("250");

    QTest::keyClick(start.lineEdit(), Qt::Key_Tab);
    ASSERT_TRUE(speed.lineEdit()->hasFocus());
    EXPECT_EQ(speed.lineEdit()->selectedText(), "250");

    QTest::keyClick(speed.lineEdit(), Qt::Key_Backtab);
    // Drops the old selection while the focus is elsewhere, so that the text found selected next
    // was selected by the Tab itself.
    speed.lineEdit()->deselect();
    QTest::keyClick(start.lineEdit(), Qt::Key_Tab);
    EXPECT_EQ(speed.lineEdit()->selectedText(), "250");

    // Focus set by the program, without a key or the mouse, must select all as well.
    start.lineEdit()->setFocus(Qt::OtherFocusReason);
    speed.lineEdit()->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(speed.lineEdit()->selectedText(), "250");

    start.lineEdit()->setFocus(Qt::OtherFocusReason);
    // At x = 8 the click is far from the arrows at the right edge and lands in the text, where it
    // sets the caret and leaves nothing selected.
    QTest::mouseClick(speed.lineEdit(), Qt::LeftButton, {}, QPoint(8, 13));
    ASSERT_TRUE(speed.lineEdit()->hasFocus());
    EXPECT_TRUE(speed.lineEdit()->selectedText().isEmpty());
}

TEST_F(SpinEditTest, ShiftTabSelectsAllToo)
{
    host.showActive();
    speed.lineEdit()->setFocus(Qt::OtherFocusReason);
    start.setText("70");
    QTest::keyClick(speed.lineEdit(), Qt::Key_Backtab);
    ASSERT_TRUE(start.lineEdit()->hasFocus());
    EXPECT_EQ(start.lineEdit()->selectedText(), "70");
}

} // namespace
