// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/AccessibleText.h"

#include <algorithm>

namespace platform {

namespace {

// The UTF-16 units of the character starting at i.
int unitsAt(const QString &text, int i)
{
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
}

char32_t codePointAt(const QString &text, int i)
{
    return unitsAt(text, i) == 2 ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
}

enum class Kind { Word, Blank, Single };

Kind kindAt(const QString &text, int i)
{
    const char32_t c = codePointAt(text, i);
    if (QChar::isLetterOrNumber(c) || QChar::isMark(c) || QChar::category(c) == QChar::Punctuation_Connector)
        return Kind::Word;
    return QChar::isSpace(c) ? Kind::Blank : Kind::Single;
}

bool endsSentence(QChar c)
{
    return c == u'.' || c == u'!' || c == u'?';
}

bool breaksLine(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// The end of the piece that starts at i (i < text.size()); always past i.
int pieceEnd(const QString &text, QAccessible::TextBoundaryType type, int i)
{
    const int n = int(text.size());
    switch (type) {
    case QAccessible::CharBoundary:
        return i + unitsAt(text, i);
    case QAccessible::WordBoundary: {
        const Kind kind = kindAt(text, i);
        int j = i + unitsAt(text, i);
        if (kind != Kind::Single)
            while (j < n && kindAt(text, j) == kind)
                j += unitsAt(text, j);
        return j;
    }
    case QAccessible::SentenceBoundary: {
        int j = i;
        while (j < n) {
            if (breaksLine(text.at(j)))
                return j + 1;
            if (!endsSentence(text.at(j))) {
                ++j;
                continue;
            }
            while (j < n && endsSentence(text.at(j)))
                ++j;
            if (j == n || text.at(j).isSpace()) {
                while (j < n && text.at(j).isSpace() && !breaksLine(text.at(j)))
                    ++j;
                return j;
            }
        }
        return n;
    }
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary: {
        int j = i;
        while (j < n && !breaksLine(text.at(j)))
            ++j;
        return j < n ? j + 1 : n;
    }
    case QAccessible::NoBoundary:
    default:
        return n;
    }
}

// The start of the piece that holds the character at i (i < text.size()):
// found by walking back only as far as the piece, or the line, reaches.
int pieceStart(const QString &text, QAccessible::TextBoundaryType type, int i)
{
    if (text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate())
        --i;
    switch (type) {
    case QAccessible::CharBoundary:
        return i;
    case QAccessible::WordBoundary: {
        const Kind kind = kindAt(text, i);
        if (kind == Kind::Single)
            return i;
        while (i > 0) {
            const int before =
                text.at(i - 1).isLowSurrogate() && i > 1 && text.at(i - 2).isHighSurrogate() ? i - 2 : i - 1;
            if (kindAt(text, before) != kind)
                break;
            i = before;
        }
        return i;
    }
    case QAccessible::NoBoundary:
        return 0;
    default:
        break;
    }
    // Lines, and the sentences within a line, are found from the line's start.
    int lineStart = i;
    while (lineStart > 0 && !breaksLine(text.at(lineStart - 1)))
        --lineStart;
    if (type != QAccessible::SentenceBoundary)
        return lineStart;
    int start = lineStart;
    for (int end = pieceEnd(text, type, start); end <= i; end = pieceEnd(text, type, start))
        start = end;
    return start;
}

} // namespace

QString textPiece(const QString &text, TextPiece which, QAccessible::TextBoundaryType type, int offset,
                  int *start, int *end)
{
    const int n = int(text.size());
    if (offset < 0 || offset > n) {
        *start = *end = -1;
        return {};
    }
    // The piece at the end of the text is the last one, for characters the
    // empty place after it.
    int from = n;
    int to = n;
    if (offset < n || (n > 0 && type != QAccessible::CharBoundary)) {
        from = pieceStart(text, type, std::min(offset, n - 1));
        to = pieceEnd(text, type, from);
    }
    if (which == TextPiece::Before) {
        to = from;
        from = from > 0 ? pieceStart(text, type, from - 1) : 0;
    } else if (which == TextPiece::After) {
        from = to;
        to = to < n ? pieceEnd(text, type, to) : n;
    }
    *start = from;
    *end = to;
    return text.mid(from, to - from);
}

} // namespace platform
