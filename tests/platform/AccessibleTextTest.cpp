// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader reads from a number field: pieces of its text at any
// offset, the places of its characters, and edits made through the
// accessibility interfaces.
#include "platform/AccessibleText.h"
#include "platform/Control.h"
#include "platform/SpinEdit.h"
#include "support/Host.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleInterface>
#include <QAccessibleTextInterface>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::SpinEdit;

class FieldText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        field.setBounds(20, 20, 120, 26);
        host.showExposed();
        iface = QAccessible::queryAccessibleInterface(field.lineEdit());
        ASSERT_NE(iface, nullptr);
        text = iface->textInterface();
        ASSERT_NE(text, nullptr);
        edit = static_cast<QAccessibleEditableTextInterface *>(
            iface->interface_cast(QAccessible::EditableTextInterface));
        ASSERT_NE(edit, nullptr);
    }

    // The field repainted, so that its scrolling follows the caret.
    void setText(const QString &t, int cursor)
    {
        field.setText(t);
        field.lineEdit()->setCursorPosition(cursor);
        field.lineEdit()->repaint();
    }

    testkit::Host host{QSize(400, 120)};
    SpinEdit field{host};
    QAccessibleInterface *iface = nullptr;
    QAccessibleTextInterface *text = nullptr;
    QAccessibleEditableTextInterface *edit = nullptr;
};

const QAccessible::TextBoundaryType allBoundaries[] = {
    QAccessible::CharBoundary,      QAccessible::WordBoundary, QAccessible::SentenceBoundary,
    QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary};

// Texts a field can hold: typed, the ones that made Qt's own search loop,
// pasted ones with letters, sentences, a line break and a character outside
// the basic plane, and the longest a paste leaves.
QStringList fieldTexts()
{
    return {"",
            "5",
            "-",
            "+",
            " ",
            "12 ",
            "-12",
            "  +7",
            "$FF",
            "12,5",
            "1 2",
            "5.",
            "Ab. cd! e?f",
            "x..y. z",
            "a\nb\n",
            "Ü😀x 😀",
            QString(32767, u'9')};
}

struct Piece
{
    QString text;
    int start = 0;
    int end = 0;
};

Piece piece(QAccessibleTextInterface *text, platform::TextPiece which, QAccessible::TextBoundaryType type,
            int offset)
{
    Piece p;
    p.start = p.end = -2;
    switch (which) {
    case platform::TextPiece::Before:
        p.text = text->textBeforeOffset(offset, type, &p.start, &p.end);
        break;
    case platform::TextPiece::At:
        p.text = text->textAtOffset(offset, type, &p.start, &p.end);
        break;
    case platform::TextPiece::After:
        p.text = text->textAfterOffset(offset, type, &p.start, &p.end);
        break;
    }
    return p;
}

} // namespace

// Every text x offset x boundary: each answer is a piece of the text at its
// place, the piece at an offset holds it, and the pieces before and after it
// are its neighbours.
TEST_F(FieldText, EveryTextOffsetAndBoundaryHasANeighbouringPiece)
{
    int asked = 0;
    for (const QString &t : fieldTexts()) {
        setText(t, 0);
        const int n = int(t.size());
        std::vector<int> offsets{-1, 0, 1, n / 2, n - 1, n, n + 1, 1000000};
        for (int offset : offsets) {
            for (QAccessible::TextBoundaryType type : allBoundaries) {
                const auto at = piece(text, platform::TextPiece::At, type, offset);
                const auto before = piece(text, platform::TextPiece::Before, type, offset);
                const auto after = piece(text, platform::TextPiece::After, type, offset);
                asked += 3;
                const auto where = QString("text of %1 units, offset %2, boundary %3")
                                       .arg(n)
                                       .arg(offset)
                                       .arg(int(type))
                                       .toStdString();
                if (offset < 0 || offset > n) {
                    for (const auto &p : {at, before, after}) {
                        EXPECT_TRUE(p.text.isEmpty()) << where;
                        EXPECT_EQ(p.start, -1) << where;
                        EXPECT_EQ(p.end, -1) << where;
                    }
                    continue;
                }
                for (const auto &p : {at, before, after}) {
                    ASSERT_LE(0, p.start) << where;
                    ASSERT_LE(p.start, p.end) << where;
                    ASSERT_LE(p.end, n) << where;
                    EXPECT_EQ(p.text, t.mid(p.start, p.end - p.start)) << where;
                }
                if (offset < n || (n > 0 && type != QAccessible::CharBoundary)) {
                    EXPECT_LT(at.start, at.end) << where;
                    EXPECT_LE(at.start, std::min(offset, n - 1)) << where;
                    EXPECT_GT(at.end, std::min(offset, n - 1)) << where;
                } else {
                    EXPECT_EQ(at.start, n) << where;
                    EXPECT_EQ(at.end, n) << where;
                }
                // Neighbours touch; nothing before the first piece, nothing
                // after the last.
                if (!before.text.isEmpty()) {
                    EXPECT_EQ(before.end, at.start) << where;
                } else {
                    EXPECT_EQ(before.end, 0) << where;
                }
                if (!after.text.isEmpty()) {
                    EXPECT_EQ(after.start, at.end) << where;
                } else {
                    EXPECT_EQ(after.start, n) << where;
                    EXPECT_EQ(at.end, n) << where;
                }
            }
        }
    }
    EXPECT_EQ(asked, 17 * 8 * 6 * 3);
}

// The pieces of each kind, walked from the start, make up the whole text.
TEST_F(FieldText, WalkingPieceByPieceReadsTheWholeText)
{
    for (const QString &t : fieldTexts()) {
        setText(t, 0);
        for (QAccessible::TextBoundaryType type : allBoundaries) {
            QString read;
            int offset = 0;
            for (int steps = 0; offset < t.size() && steps <= t.size(); ++steps) {
                const auto at = piece(text, platform::TextPiece::At, type, offset);
                ASSERT_EQ(at.start, offset) << "boundary " << int(type);
                read += at.text;
                offset = at.end;
            }
            EXPECT_EQ(read, t) << "boundary " << int(type);
        }
    }
}

// What is read while a pupil types, among them the cases that made Qt's own
// search loop for ever.
TEST_F(FieldText, PiecesReadWhileTyping)
{
    using platform::TextPiece;
    struct Case
    {
        QString text;
        TextPiece which;
        QAccessible::TextBoundaryType type;
        int offset;
        QString expected;
        int start;
        int end;
    };
    const Case cases[] = {
        {"5", TextPiece::At, QAccessible::WordBoundary, 1, "5", 0, 1},
        {"5", TextPiece::At, QAccessible::SentenceBoundary, 1, "5", 0, 1},
        {"5", TextPiece::At, QAccessible::CharBoundary, 1, "", 1, 1},
        {"5", TextPiece::Before, QAccessible::CharBoundary, 1, "5", 0, 1},
        {"-", TextPiece::At, QAccessible::WordBoundary, 0, "-", 0, 1},
        {"+", TextPiece::After, QAccessible::WordBoundary, 0, "", 1, 1},
        {" ", TextPiece::At, QAccessible::WordBoundary, 0, " ", 0, 1},
        {"12 ", TextPiece::At, QAccessible::SentenceBoundary, 3, "12 ", 0, 3},
        {"12 ", TextPiece::At, QAccessible::WordBoundary, 1, "12", 0, 2},
        {"12 ", TextPiece::At, QAccessible::WordBoundary, 3, " ", 2, 3},
        {"12 ", TextPiece::Before, QAccessible::WordBoundary, 3, "12", 0, 2},
        {"-12", TextPiece::After, QAccessible::WordBoundary, 0, "12", 1, 3},
        {"12,5", TextPiece::At, QAccessible::WordBoundary, 2, ",", 2, 3},
        {"Ab. cd! e?f", TextPiece::At, QAccessible::SentenceBoundary, 5, "cd! ", 4, 8},
        {"Ab. cd! e?f", TextPiece::After, QAccessible::SentenceBoundary, 0, "cd! ", 4, 8},
        {"a\nb\n", TextPiece::At, QAccessible::LineBoundary, 2, "b\n", 2, 4},
        {"Ü😀x", TextPiece::At, QAccessible::CharBoundary, 2, "😀", 1, 3},
        {"Ü😀x", TextPiece::At, QAccessible::WordBoundary, 3, "x", 3, 4},
        {"12 ", TextPiece::At, QAccessible::NoBoundary, 3, "12 ", 0, 3},
    };
    for (const Case &c : cases) {
        setText(c.text, 0);
        const auto p = piece(text, c.which, c.type, c.offset);
        EXPECT_EQ(p.text, c.expected) << c.text.toStdString() << " at " << c.offset;
        EXPECT_EQ(p.start, c.start) << c.text.toStdString() << " at " << c.offset;
        EXPECT_EQ(p.end, c.end) << c.text.toStdString() << " at " << c.offset;
    }
}

namespace {

// The columns where the field's picture with its text differs from the one
// without it: where the text leaves ink.
std::vector<int> inkColumns(SpinEdit &field)
{
    QLineEdit *line = field.lineEdit();
    const QImage shot = line->grab().toImage();
    const QString text = field.text();
    const int cursor = line->cursorPosition();
    field.setText(QString());
    const QImage blank = line->grab().toImage();
    field.setText(text);
    line->setCursorPosition(cursor);
    line->repaint();
    std::vector<int> columns;
    for (int x = 0; x < shot.width(); ++x)
        for (int y = 0; y < shot.height(); ++y)
            if (shot.pixel(x, y) != blank.pixel(x, y)) {
                columns.push_back(x);
                break;
            }
    return columns;
}

} // namespace

// The characters' places are where the field shows them, also when it is
// scrolled to show the end of a long text.
TEST_F(FieldText, CharacterPlacesFollowTheShownText)
{
    QLineEdit *line = field.lineEdit();
    for (const auto &[t, cursor] : {std::pair{QString("1234"), 0}, std::pair{QString(60, u'8'), 60},
                                    std::pair{QString(60, u'8'), 30}}) {
        setText(t, cursor);
        QRect shown;
        for (int i = 0; i < t.size(); ++i) {
            const QRect r = text->characterRect(i);
            ASSERT_FALSE(r.isEmpty()) << i;
            if (i > 0) {
                EXPECT_NEAR(r.left(), text->characterRect(i - 1).right() + 1, 1) << i;
            }
            const QRect local(line->mapFromGlobal(r.topLeft()), r.size());
            shown |= local.intersected(line->rect());
            EXPECT_EQ(text->offsetAtPoint(r.center()), i);
        }
        // The ink lies within the places of the characters in sight.
        const std::vector<int> ink = inkColumns(field);
        ASSERT_FALSE(ink.empty());
        EXPECT_GE(ink.front(), shown.left() - 1) << t.size() << " at " << cursor;
        EXPECT_LE(ink.back(), shown.right() + 1) << t.size() << " at " << cursor;
        // The caret's character, or the last one, is in sight.
        const QRect caret = text->characterRect(std::min(cursor, int(t.size()) - 1));
        EXPECT_TRUE(line->rect().contains(QRect(line->mapFromGlobal(caret.topLeft()), caret.size())));
    }
    const QRect last = text->characterRect(59);
    EXPECT_EQ(text->characterRect(60), QRect());
    EXPECT_EQ(text->characterRect(-1), QRect());
    EXPECT_EQ(text->offsetAtPoint(last.topRight() + QPoint(5, 0)), -1);
}

// Odd edits from outside are clamped to the text; reversed ranges do
// nothing; insertion keeps the field's length limit, as pasting does.
TEST_F(FieldText, EditsFromOutsideAreClampedAndLimited)
{
    struct Case
    {
        const char *what;
        std::function<void()> edit;
        QString expected;
    };
    QAccessibleEditableTextInterface *e = edit;
    const Case cases[] = {
        {"insert past the end", [e] { e->insertText(99, "7"); }, "1237"},
        {"insert before the start", [e] { e->insertText(-5, "7"); }, "7123"},
        {"delete from a negative start", [e] { e->deleteText(-3, 1); }, "23"},
        {"delete a reversed range", [e] { e->deleteText(2, 1); }, "123"},
        {"delete to the end (-1)", [e] { e->deleteText(1, -1); }, "1"},
        {"replace past the end", [e] { e->replaceText(2, 50, "x"); }, "12x"},
        {"replace a reversed range", [e] { e->replaceText(3, 0, "x"); }, "123"},
    };
    for (const Case &c : cases) {
        setText("123", 0);
        c.edit();
        EXPECT_EQ(field.text(), c.expected) << c.what;
    }
    setText("123", 0);
    EXPECT_EQ(text->text(2, 1), "");
    EXPECT_EQ(text->text(-4, 2), "12");
    EXPECT_EQ(text->text(1, -1), "23");
    EXPECT_EQ(text->text(1, 99), "23");

    const int limit = field.lineEdit()->maxLength();
    setText(QString(limit, u'1'), 0);
    edit->insertText(3, "22");
    EXPECT_EQ(field.text(), QString(limit, u'1'));
}
