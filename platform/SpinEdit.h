// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Accessible.h"
#include "platform/Control.h"

#include <QPointer>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

class QLineEdit;

namespace platform {

class SpinEditWidget;

// A one-line number field with up and down arrows at its right edge.
// - value() reads the text and never limits it: the whole number it denotes
//   (leading blanks, one sign, decimal digits within int32; "$" and hex digits
//   read as hexadecimal), or the minimum for any other text.
// - setValue() limits to minimum..maximum (no limit when they are equal) and
//   shows the result as a decimal number.
// - Typing takes digits, "+", "-", the system's decimal separator and control
//   characters other than Enter; any other key, Enter included, beeps. Text
//   composed by dead keys or an input method is typing too. Pasted text may
//   hold anything.
// - Up/Down keys and the arrows step by the increment through read, add,
//   write; an arrow steps on release, and repeats after 400 ms then every
//   100 ms while held; pressing an arrow focuses the field.
// - Losing the focus writes back a number read outside the range, limited;
//   a text that is not a whole number is replaced by the minimum it reads as,
//   with a beep (showValueRead()). A context menu or the menu bar used from
//   the keyboard taking the focus for a moment, or another window becoming
//   active, is no leaving.
// - Gaining the focus other than by a mouse click selects the whole text.
// Steps are added in 64 bits and then limited, so none wraps around int32.
class SpinEdit final : public Control, public SpinValue
{
public:
    explicit SpinEdit(Container &parent);
    ~SpinEdit() override;

    int minValue() const override { return m_min; }
    int maxValue() const override { return m_max; }
    int increment() const override { return m_increment; }
    void setMinValue(int value);
    void setMaxValue(int value);
    void setIncrement(int value);

    int value() const override;
    void setValue(int value) override;

    QString text() const;
    void setText(const QString &text); // as pasting does: no check

    // When the text is not a whole number, shows the value it reads as (the
    // minimum) and beeps, so the field never shows what is not used; a number
    // stays as typed, out of range or not. Returns whether the text changed.
    bool showValueRead();

    QLineEdit *lineEdit() const;

    // The number a text denotes, or nothing when it denotes none: blanks
    // (spaces), one optional sign, then decimal digits or "$" and hex digits,
    // nothing after them. Hex is a magnitude like decimal, so "$FFFFFFFF" is
    // out of range rather than -1; "-$80000000" is the int32 minimum.
    static std::optional<std::int32_t> parseInteger(QStringView text);

private:
    friend class SpinEditWidget;
    friend class SpinLineEdit;
    friend class SpinArrow;
    void step(int direction);
    void focusLost();

    int m_min = 0;
    int m_max = 100;
    int m_increment = 1;
    QPointer<SpinEditWidget> m_box; // Qt may delete the widget before us
};

} // namespace platform
