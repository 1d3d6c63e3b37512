// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

// The 18 × 18 check-mark picture of "&fertig": bright green edged with dark
// green and navy, its olive background made transparent.
QImage haken();
