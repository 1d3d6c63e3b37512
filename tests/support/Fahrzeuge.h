// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

#include "motion/Zustand.h"

namespace testkit {

// Vehicle records as the data dialog stores them.
constexpr TFahrzeugDaten gleichfoermig(std::int32_t xNull, std::int32_t vNull, std::int32_t richtung)
{
    return TFahrzeugDaten{xNull, vNull, 0, richtung, false};
}

constexpr TFahrzeugDaten beschleunigt(std::int32_t xNull, std::int32_t vNull, std::int32_t aNull,
                                      std::int32_t richtung)
{
    return TFahrzeugDaten{xNull, vNull, aNull, richtung, true};
}

} // namespace testkit
