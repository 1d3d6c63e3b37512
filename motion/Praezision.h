// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "motion/Erweitert.h"

#include <cstdint>

// Keeps the x87 at 64-bit precision, rounding to nearest, for its lifetime and
// gives the control word back as it was. The motion model's roundings are
// those of the 64-bit significand; a 53-bit setting would change positions
// and exit ticks. Linux starts every thread at 64 bits, but on Windows new
// threads start at 53, and any DLL the program loads may change the setting.
class VollePraezision
{
public:
    VollePraezision();
    ~VollePraezision();
    VollePraezision(const VollePraezision &) = delete;
    VollePraezision &operator=(const VollePraezision &) = delete;

private:
    // Unused where the type is not the x87's.
    [[maybe_unused]] std::uint16_t m_vorher = 0;
    [[maybe_unused]] bool m_geaendert = false;
};

#if defined(VANTRELLO_X87_NATIV)
// The x87 control word, for the tests.
std::uint16_t x87Steuerwort();
void setzeX87Steuerwort(std::uint16_t wort);
#endif
