// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawing/Skala.h"

#include <QString>

#include "motion/Skalen.h"
#include "platform/Colors.h"
#include "platform/Image.h"
#include "platform/Shape.h"

using platform::Canvas;

void ZeichneSkala(platform::Image &IAutos)
{
    // A whole new strip first lets the canvas grow to an image that became larger.
    IAutos.growCanvas();
    Canvas &c = IAutos.canvas();

    // The pen colour comes first, so the dotted pen left by an earlier call
    // outlines the strip in button face too and no border shows.
    c.setPenColor(platform::colors::buttonFace());
    c.setBrushColor(platform::colors::buttonFace());
    c.rectangle(0, 0, IAutos.width(), IAutos.height());

    c.moveTo(IAutos.width() / 2, 0);
    c.setPenColor(platform::colors::white);
    c.setPenStyle(Canvas::PenStyle::Dot);
    c.lineTo(IAutos.width() / 2, IAutos.height());

    c.textOut(0, IAutos.height() - 40, QStringLiteral("0m"));
    c.textOut(0, 15, QStringLiteral("1000m"));
}

void PlatziereFahrzeuge(platform::Shape &Auto1, platform::Shape &Auto2, const platform::Image &IAutos,
                        const Paar<TFahrzeugDaten> &Fahrzeug, Paar<bool> gezeigt)
{
    Auto2.setVisible(gezeigt[2]);
    Auto1.setVisible(gezeigt[1]);
    // Hidden markers are placed too, so showing one later finds it in place.
    Auto1.setTop(StartZeile(IAutos.height(), Fahrzeug[1].xNull));
    Auto2.setTop(StartZeile(IAutos.height(), Fahrzeug[2].xNull));
}
