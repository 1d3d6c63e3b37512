// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/Diagramm.h"

#include <QString>

#include "motion/Skalen.h"
#include "platform/Colors.h"
#include "platform/Image.h"

using platform::Canvas;

void ZeichneDiagramm(platform::Image &IGraph)
{
    // The image may have been resized since the canvas was made, so the sizes
    // come from the control at every use, never from the canvas. A whole new
    // picture first lets the canvas grow to an image that became larger.
    IGraph.growCanvas();
    Canvas &c = IGraph.canvas();

    c.setPenColor(platform::colors::white);
    c.rectangle(0, 0, IGraph.width(), IGraph.height());

    c.setPenStyle(Canvas::PenStyle::Solid);
    c.setPenColor(platform::colors::black);

    c.moveTo(30, IGraph.height());
    c.lineTo(30, 20);
    c.lineTo(25, 25);
    c.moveTo(30, 20);
    c.lineTo(35, 25);

    c.moveTo(0, IGraph.height() - 30);
    c.lineTo(IGraph.width() - 20, IGraph.height() - 30);
    c.lineTo(IGraph.width() - 25, IGraph.height() - 25);
    c.moveTo(IGraph.width() - 20, IGraph.height() - 30);
    c.lineTo(IGraph.width() - 25, IGraph.height() - 35);

    c.textOut(IGraph.width() - 30, IGraph.height() - 20, QStringLiteral("Zeit"));
    c.textOut(20, 3, QStringLiteral("Weg"));

    for (int i = 0; i <= 9; ++i) {
        if (zeitrasterSichtbar(i, IGraph.width())) {
            const int x = zeitrasterSpalte(i);
            c.textOut(x, IGraph.height() - 20, QString::number(5 * (i + 1)) + QStringLiteral("s"));
            c.setPenStyle(Canvas::PenStyle::Dot);
            c.setPenColor(platform::colors::gray);
            c.moveTo(x, 0);
            c.lineTo(x, IGraph.height() - 20);
        }
        // Drawn with whatever pen the time grid left: dotted grey once the
        // first time grid line exists, solid black otherwise.
        const int y = 20 + i * Rasterschritt(IGraph.height());
        c.moveTo(30, y);
        c.lineTo(IGraph.width(), y);
        c.textOut(2, 15 + i * Rasterschritt(IGraph.height()), QString::number(1000 - 100 * i));
    }

    // The trace drawing sets only the pen colour and relies on the rest.
    c.setPenStyle(Canvas::PenStyle::Solid);
    c.setPenColor(platform::colors::black);
}
