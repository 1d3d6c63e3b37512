// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Haken.h"

#include <gtest/gtest.h>

#include "platform/Colors.h"

// Sorts the pixels of the 18 × 18 image by exact colour, so that a semi-transparent or blended
// edge pixel lands in the remainder, which must stay at zero.
TEST(Haken, GreenMarkOnTransparentGround)
{
    const QImage g = haken();
    ASSERT_EQ(g.size(), QSize(18, 18));
    ASSERT_EQ(g.format(), QImage::Format_ARGB32);
    int lime = 0, green = 0, navy = 0, clear = 0, other = 0;
    for (int y = 0; y < 18; ++y) {
        for (int x = 0; x < 18; ++x) {
            const QRgb p = g.pixel(x, y);
            // Alpha is tested first: a transparent pixel counts as clear whatever its RGB bytes
            // hold.
            if (qAlpha(p) == 0)
                ++clear;
            else if (qAlpha(p) != 255)
                ++other;
            else if (p == platform::colors::lime)
                ++lime;
            else if (p == platform::colors::green)
                ++green;
            else if (p == platform::colors::navy)
                ++navy;
            else
                ++other; // olive left behind, or a blend
        }
    }
    EXPECT_GT(lime, 10);
    EXPECT_GT(green, 5);
    EXPECT_GT(navy, 5);
    // More than 162 of the 324 pixels must be transparent.
    EXPECT_GT(clear, 18 * 18 / 2);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(qAlpha(g.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(g.pixel(17, 17)), 0);
}
