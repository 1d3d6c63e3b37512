// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QString>

namespace platform {

// The pieces a screen reader reads a one-line text by: characters (a
// surrogate pair is one), words (a run of letters, digits and marks, a run of
// blanks, or any other single character), sentences (up to and including a
// run of ".", "!" or "?" that is followed by a blank or the end, with the
// blanks after it), lines and paragraphs (up to and including a line break),
// or the whole text. A search walks back at most to the start of the piece
// (of the line, for sentences) and forward to its end, so it ends for any
// text and any offset.

enum class TextPiece { Before, At, After };

// The piece at offset, or the one before or after it, with its start and
// end. At the end of the text the piece "at" it is the last one (the word the
// caret has just ended), except for characters, where it is empty. Nothing
// lies before the first piece or after the last one: the text is empty and
// start and end are that edge. An offset outside 0..text.size() gives an
// empty text, and start and end -1.
QString textPiece(const QString &text, TextPiece which, QAccessible::TextBoundaryType type, int offset,
                  int *start, int *end);

} // namespace platform
