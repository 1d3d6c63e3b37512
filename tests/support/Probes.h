// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

#include "platform/Application.h"
#include "platform/Canvas.h"

namespace testkit {

// What no drawing and no window shows, read where the program keeps it: the
// canvas's current point (invisible until the next line, and far outside the
// bitmap most of the time) and the beeps given (the offscreen platform rings
// no bell).
struct CanvasProbe
{
    static QPoint currentPoint(const platform::Canvas &canvas) { return canvas.m_current; }
};

struct BeepProbe
{
    // 0 without the program's application object.
    static int count()
    {
        const platform::Application *app = platform::Application::instance();
        return app ? app->m_beeps : 0;
    }
};

} // namespace testkit
