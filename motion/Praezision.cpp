// SPDX-License-Identifier: GPL-3.0-or-later
#include "motion/Praezision.h"

#if defined(VANTRELLO_X87_NATIV)

namespace {

// Precision control (bits 8-9) at 64 bits, rounding control (bits 10-11) to
// nearest; the exception masks stay as they are.
constexpr std::uint16_t Maske = 0x0F00;
constexpr std::uint16_t Voll = 0x0300;

} // namespace

std::uint16_t x87Steuerwort()
{
    std::uint16_t wort = 0;
    asm volatile("fnstcw %0" : "=m"(wort) : : "memory");
    return wort;
}

void setzeX87Steuerwort(std::uint16_t wort)
{
    asm volatile("fldcw %0" : : "m"(wort) : "memory");
}

VollePraezision::VollePraezision() : m_vorher(x87Steuerwort())
{
    const auto voll = static_cast<std::uint16_t>((m_vorher & ~Maske) | Voll);
    if (voll != m_vorher) {
        setzeX87Steuerwort(voll);
        m_geaendert = true;
    }
}

VollePraezision::~VollePraezision()
{
    if (m_geaendert)
        setzeX87Steuerwort(m_vorher);
}

#else

// The software extended type does not use the x87.
VollePraezision::VollePraezision() = default;
VollePraezision::~VollePraezision() = default;

#endif
