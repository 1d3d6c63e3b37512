// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/WaitUntil.h"
#include "platform/BitBtn.h"

#include <stdexcept>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/Colors.h"
#include "platform/Control.h"
#include "platform/SpinEdit.h"
#include "support/Host.h"
#include "support/BoxCloser.h"

namespace {

using platform::BitBtn;

// Checks a button with picture and caption next to a number field, both in behaviour and pixel by
// pixel. The fixture places the two in one host window, and its click handler records the focus
// and the field's text at that moment, which shows whether the field was limited before the
// handler ran. The drawing tests grab the button as an image and look for exact colours, comparing
// what they find with positions calculated from the same font and sizes the fixture sets.
QFont captionFont()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(23);
    // Without smoothing, the letters consist of pixels in the pure font colour, which the searches
    // by exact colour rely on.
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// The smallest rectangle holding every pixel of the colour inside area.
QRect boundsOf(const QImage &image, QRgb colour, QRect area)
{
    // Starts as a null rectangle, which uniting ignores, and is returned empty if the colour does
    // not occur.
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                found |= QRect(x, y, 1, 1);
    return found;
}

// An 18 × 18 picture, the size of the confirm button's, in one colour.
QImage picture(QRgb colour)
{
    QImage image(18, 18, QImage::Format_ARGB32);
    // fill() stores the value as it is, so the colour must bring its alpha byte along; with alpha
    // 0 the picture would be transparent.
    image.fill(colour);
    return image;
}

// Shared setup: a field limited to 0 to 1000 and a 199 × 80 default button. The pixel tests repeat
// these two sizes as plain numbers, so changing the bounds means changing them as well.
class BitBtnTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        field.setMinValue(0);
        field.setMaxValue(1000);
        field.setIncrement(10);
        field.setBounds(20, 20, 70, 26);
        button.setBounds(167, 60, 199, 80);
        button.setCaption("&fertig");
        button.setDefault(true);
        button.setFontColor(platform::colors::black);
        button.setFont(captionFont());
        // Navy rather than black, so that the picture is not taken for caption ink when a test
        // searches for black.
        button.setGlyph(picture(platform::colors::navy));
        // Focus and text are copied while the handler runs; read after the click, they could no
        // longer show the order of events.
        button.setOnClick([this] {
            ++clicks;
            focusSeen = QApplication::focusWidget();
            fieldSeen = field.text();
        });
    }
    // The order matters. The window must be active before the field can really have the focus, and
    // the text is set afterwards, so that an out-of-range value such as 2000 stays until the focus
    // leaves.
    void showWithFieldFocused(const QString &typed)
    {
        QWidget *w = host.hostWidget();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w, testkit::patienceMs));
        field.lineEdit()->setFocus(Qt::OtherFocusReason);
        field.setText(typed);
    }
    // RGB32 makes every pixel opaque, so pixel() can be compared directly with the palette's and
    // the named colours. grab() also renders a widget that has not been shown.
    QImage look() { return button.button()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Must stay the first of these members: the field and the button are built on the host and, in
    // reverse order, destroyed before it.
    testkit::Host host{QSize(420, 220)};
    platform::SpinEdit field{host};
    BitBtn button{host};
    int clicks = 0;
    QWidget *focusSeen = nullptr;
    QString fieldSeen;
};

// A doubled ampersand stands for a literal one and marks nothing, so "&&x&Y" reads "&xY" with the
// letter y. The letter is reported in lower case, a lone ampersand at the end is dropped, and
// caption() still returns the text as it was set.
TEST(BitBtnCaption, AccessLetterIsTheOneAfterTheAmpersand)
{
    testkit::Host host{QSize(420, 220)};
    BitBtn b(host);
    struct Case
    {
        const char *caption;
        QChar letter;
        const char *plain;
    } const cases[] = {
        {"&fertig", u'f', "fertig"}, {"Sa&ve", u'v', "Save"}, {"&Start", u's', "Start"},
        {"a&&b", QChar(), "a&b"},    {"&&x&Y", u'y', "&xY"},  {"none", QChar(), "none"},
        {"end&", QChar(), "end"},
    };
    for (const Case &c : cases) {
        b.setCaption(QString::fromUtf8(c.caption));
        EXPECT_EQ(b.caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(b.accessLetter(), c.letter) << c.caption;
        EXPECT_EQ(b.button()->text(), QString::fromUtf8(c.plain)) << c.caption;
    }
}

TEST_F(BitBtnTest, AltAndTheLetterAreLeftToTheWindow)
{
    showWithFieldFocused("5");
    // A plain Qt button shows that the key reaches the shortcut machinery.
    auto *other = new QPushButton(QStringLiteral("&Go"), host.hostWidget());
    // A child added to a window already on screen stays hidden until shown, and a hidden button
    // gets no shortcut.
    other->show();
    int otherClicks = 0;
    QObject::connect(other, &QPushButton::clicked, [&otherClicks] { ++otherClicks; });

    // A mnemonic clicks its button after a short animation.
    QTest::keyClick(field.lineEdit(), Qt::Key_G, Qt::AltModifier);
    for (int i = 0; i < 200 && otherClicks == 0; ++i)
        QTest::qWait(10);
    // The control: without this click, zero clicks on the tested button would prove nothing, as
    // the keys might not have arrived at all.
    ASSERT_EQ(otherClicks, 1);
    QTest::keyClick(field.lineEdit(), Qt::Key_F, Qt::AltModifier);
    // Nothing can be awaited here because nothing should happen, so the pause simply has to
    // outlast an animated click.
    QTest::qWait(400);
    EXPECT_EQ(clicks, 0);
    // The key combination must not type an "f" into the field either.
    EXPECT_EQ(field.text(), "5");
}

TEST_F(BitBtnTest, MouseClickFocusesTheButtonBeforeTheHandler)
{
    showWithFieldFocused("2000");
    QTest::mouseClick(button.button(), Qt::LeftButton);
    ASSERT_EQ(clicks, 1);
    EXPECT_EQ(focusSeen, button.button());
    EXPECT_EQ(fieldSeen, "1000"); // the field was limited on losing the focus
}

// The press alone moves the focus, which limits −50 to 0, but does not run the handler. Letting go
// outside the button, at (−30, −30), cancels the click.
TEST_F(BitBtnTest, HandlerRunsOnReleaseOverTheButton)
{
    showWithFieldFocused("-50");
    QTest::mousePress(button.button(), Qt::LeftButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button.button()->hasFocus());
    EXPECT_EQ(field.text(), "0");
    QTest::mouseRelease(button.button(), Qt::LeftButton, {}, QPoint(-30, -30));
    EXPECT_EQ(clicks, 0);
}

// Unlike a mouse click, press() runs the handler without moving the focus. The field has had no
// reason to limit its text, so the handler still sees 2000.
TEST_F(BitBtnTest, PressLeavesTheFocusWhereItIs)
{
    showWithFieldFocused("2000");
    button.press();
    ASSERT_EQ(clicks, 1);
    EXPECT_EQ(focusSeen, field.lineEdit());
    EXPECT_EQ(fieldSeen, "2000");
    EXPECT_TRUE(field.lineEdit()->hasFocus());
}

TEST_F(BitBtnTest, FailingHandlerShowsTheErrorBoxAndTheButtonGoesOn)
{
    showWithFieldFocused("1");
    int attempts = 0;
    // Takes the place of the fixture's handler, so clicks stays 0 in this test.
    button.setOnClick([&attempts] {
        ++attempts;
        throw std::runtime_error("kaputt");
    });
    testkit::BoxCloser closer;
    QTest::mouseClick(button.button(), Qt::LeftButton);
    EXPECT_EQ(closer.text(), "kaputt.");
    // A fresh closer for the second box, which shows that the first failure did not disable the
    // handler.
    testkit::BoxCloser again;
    button.press();
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(again.text(), "kaputt.");
}

TEST_F(BitBtnTest, PictureAndCaptionCentredTogether)
{
    button.setGlyph(picture(platform::colors::red));
    const QImage up = look();
    const QRect glyph = boundsOf(up, platform::colors::red, up.rect());
    const int textWidth = QFontMetrics(captionFont()).horizontalAdvance(QStringLiteral("fertig"));
    // Picture, gap and text are centred as one block. With a text 60 pixels wide, for instance,
    // the block is 18 + 15 + 60 = 93 and starts at (199 − 93) / 2 = 53; the picture's top is (80 −
    // 18) / 2 = 31.
    EXPECT_EQ(glyph, QRect((199 - (18 + 15 + textWidth)) / 2, (80 - 18) / 2, 18, 18));
    // The caption's ink begins after the 15 px gap.
    const QRect inner = up.rect().adjusted(6, 6, -6, -6);
    const QRect text = boundsOf(up, platform::colors::black, inner);
    // right() is the picture's last column, so the text's origin is at right() + 16. The range
    // leaves one pixel for a letter reaching left of its origin and a few for one that starts to
    // the right of it.
    EXPECT_GE(text.left(), glyph.right() + 15);
    EXPECT_LE(text.left(), glyph.right() + 15 + 4);
}

TEST_F(BitBtnTest, RaisedThenPressedLook)
{
    button.setGlyph(picture(platform::colors::red));
    const QPalette pal = button.button()->palette();
    const QRgb face = pal.color(QPalette::Button).rgb();
    const QRgb light = pal.color(QPalette::Light).rgb();
    const QRgb shadow = pal.color(QPalette::Dark).rgb();
    const QRgb darkest = pal.color(QPalette::Shadow).rgb();
    const int w = 199, h = 80;

    const QImage up = look();
    EXPECT_EQ(up.pixel(0, 0), platform::colors::black); // default button outline
    EXPECT_EQ(up.pixel(w - 1, h - 1), platform::colors::black);
    EXPECT_EQ(up.pixel(1, 1), light);
    EXPECT_EQ(up.pixel(w - 2, h - 2), darkest);
    EXPECT_EQ(up.pixel(w - 3, h - 3), shadow);
    // Row 10 lies below the edges and above both picture and caption, so only the bare face can
    // show there.
    EXPECT_EQ(up.pixel(w / 2, 10), face);

    // setDown changes the appearance alone and runs no handler; it is undone once the picture has
    // been taken.
    button.button()->setDown(true);
    const QImage down = look();
    button.button()->setDown(false);
    EXPECT_EQ(down.pixel(0, 0), platform::colors::black);
    EXPECT_EQ(down.pixel(1, 1), shadow); // flat, outlined in the shadow colour
    EXPECT_EQ(down.pixel(w - 2, h - 2), shadow);
    EXPECT_EQ(down.pixel(2, 2), face);
    EXPECT_EQ(down.pixel(w - 3, h - 3), face);

    // Six pixels off each side keep the black outline and the shaded edges out of the colour
    // searches.
    const QRect inner = up.rect().adjusted(6, 6, -6, -6);
    EXPECT_EQ(boundsOf(down, platform::colors::red, inner),
              boundsOf(up, platform::colors::red, inner).translated(1, 1));
    const QRect textUp = boundsOf(up, platform::colors::black, inner);
    // Makes sure there is ink to compare; otherwise the shift by one pixel would be tested on
    // nothing.
    ASSERT_FALSE(textUp.isEmpty());
    EXPECT_EQ(boundsOf(down, platform::colors::black, inner), textUp.translated(1, 1));
}

TEST_F(BitBtnTest, DottedRectangleFourPixelsInsideWhenFocused)
{
    const QRgb face = button.button()->palette().color(QPalette::Button).rgb();
    // Taken before the button gets the focus, which shows that the mark at (4, 4) comes from the
    // focus alone.
    const QImage unfocused = look();
    EXPECT_EQ(unfocused.pixel(4, 4), face);

    showWithFieldFocused("0");
    button.button()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button.button()->hasFocus());
    const QImage focused = look();
    const QRgb mark = platform::colors::black;
    EXPECT_EQ(focused.pixel(4, 4), mark);
    EXPECT_EQ(focused.pixel(5, 4), face);
    EXPECT_EQ(focused.pixel(6, 4), mark);
    EXPECT_EQ(focused.pixel(4, 6), mark);
    EXPECT_EQ(focused.pixel(3, 4), face);
    EXPECT_EQ(focused.pixel(5, 5), face);
    int dots = 0;
    // Row 75 is the rectangle's bottom edge. Columns 4 to 194 are 191 pixels, so a dot on every
    // second one makes 95 or 96; the wide limits accept either start but neither a solid nor a
    // missing line.
    for (int x = 4; x <= 199 - 5; ++x)
        dots += focused.pixel(x, 80 - 5) == mark;
    EXPECT_GT(dots, 80);
    EXPECT_LT(dots, 110);
}

TEST_F(BitBtnTest, AccessLetterIsUnderlined)
{
    const QImage marked = look();
    button.setCaption("fertig");
    const QImage plain = look();
    const QFontMetrics fm(captionFont());
    // The same block arithmetic as in the centring test, continued past picture and gap to the
    // start of the text.
    const int textLeft = (199 - (18 + 15 + fm.horizontalAdvance(QStringLiteral("fertig")))) / 2 + 18 + 15;
    const int fRight = textLeft + fm.horizontalAdvance(u'f');
    // The mark is looked for below the plain "f", in its columns only:
    // Windows lays a caption with a marked letter out in two runs, which may
    // move the letters after it.
    int fBottom = -1;
    // Rows are visited downwards, so the last assignment leaves the lowest row with ink; −1
    // remains if there is none.
    for (int y = 6; y < 80 - 6; ++y) // inside the button's edges
        for (int x = textLeft; x < fRight; ++x)
            if (plain.pixel(x, y) == platform::colors::black)
                fBottom = y;
    ASSERT_GT(fBottom, 80 / 2) << "no plain \"f\" found";
    QRect mark;
    for (int y = fBottom + 1; y < 80 - 6; ++y)
        for (int x = textLeft - 1; x <= fRight + 1; ++x)
            if (marked.pixel(x, y) != plain.pixel(x, y))
                mark |= QRect(x, y, 1, 1);
    ASSERT_FALSE(mark.isEmpty()) << "nothing below the \"f\"";
    // The line may fall up to two pixels short of the letter's advance width.
    EXPECT_GE(mark.width(), fRight - textLeft - 2);
    // The line stops at the "f": "erti" have nothing below their baseline.
    const int tiRight = textLeft + fm.horizontalAdvance(QStringLiteral("ferti"));
    // The search ends before the "g", whose descender would be black ink in these rows without
    // being part of the line.
    QRect beyond;
    for (int y = mark.top(); y <= mark.bottom(); ++y)
        for (int x = fRight + 2; x < tiRight; ++x)
            if (marked.pixel(x, y) == platform::colors::black)
                beyond |= QRect(x, y, 1, 1);
    EXPECT_TRUE(beyond.isEmpty()) << "ink from " << beyond.left() << " to " << beyond.right();
}

} // namespace
