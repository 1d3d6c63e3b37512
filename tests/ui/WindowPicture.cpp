// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPicture.h"

#include <algorithm>

#include <QMainWindow>

#include <gtest/gtest.h>

#include "platform/Colors.h"
#include "support/Pixels.h"
#include "ui/MainUnit.h"

namespace windowpicture {
namespace {

namespace colors = platform::colors;
using testkit::at;
using testkit::box;
using testkit::column;
using testkit::row;
using testkit::share;

struct Bild
{
    explicit Bild(TMainform &m)
        : pixel(testkit::grabbed(m.window())), diagramm(testkit::inWindow(m.IGraph.widget())),
          streifen(testkit::inWindow(m.IAutos.widget())), bereich(testkit::inWindow(m.PGraph.widget()))
    {}
    QImage pixel;
    QRect diagramm, streifen, bereich;
};

void expectDistanceAxis(const Bild &b)
{
    // At image column 30, one pixel wide, below its arrow and above the time
    // axis, in the rows its labels do not reach (at a high resolution their
    // font grows over it, as the drawing's pixel sizes stay) and where no
    // grid line's tick lies beside it.
    const QRect &g = b.diagramm;
    const int achse = g.left() + 30;
    const int schritt = qRound((g.height() - 50) * 0.1);
    const auto beschriftet = [&](int y) {
        for (int i = 0; i < 10; ++i)
            if (y >= g.top() + 14 + i * schritt && y <= g.top() + 47 + i * schritt)
                return true;
        return false;
    };
    std::vector<QRgb> auf, links, rechts;
    for (int y = g.top() + 30; y <= g.bottom() - 35; ++y) {
        if (beschriftet(y))
            continue;
        links.push_back(at(b.pixel, achse - 1, y));
        rechts.push_back(at(b.pixel, achse + 1, y));
        if (links.back() != colors::black && rechts.back() != colors::black)
            auf.push_back(at(b.pixel, achse, y));
    }
    EXPECT_GE(auf.size(), std::size_t(100)) << "the distance axis is hidden under its labels";
    // The labels' boxes cross it here and there.
    EXPECT_GE(share(auf, colors::black), 0.95) << "the distance axis is broken";
    EXPECT_LT(share(links, colors::black), 0.1) << "the distance axis is more than 1 px wide";
    EXPECT_LT(share(rechts, colors::black), 0.1) << "the distance axis is more than 1 px wide";
}

void expectTimeAxis(const Bild &b)
{
    // At image row height - 30, from the distance axis to its arrow; the
    // time grid's dots cross it.
    const QRect &g = b.diagramm;
    const int zeile = g.top() + g.height() - 30;
    const int achse = g.left() + 30;
    EXPECT_GE(share(row(b.pixel, zeile, achse, g.right() - 20), colors::black), 0.95) << "the time axis";
    EXPECT_LT(share(row(b.pixel, zeile - 1, achse + 5, g.right() - 30), colors::black), 0.1)
        << "the time axis is more than 1 px high";
    EXPECT_LT(share(row(b.pixel, zeile + 1, achse + 5, g.right() - 30), colors::black), 0.1)
        << "the time axis is more than 1 px high";
}

} // namespace

QRect redMarker(TMainform &m)
{
    const Bild b(m);
    return box(b.pixel, b.streifen, colors::red);
}

void expectStart(TMainform &m)
{
    const Bild b(m);
    const QRect &s = b.streifen;
    for (int y : {s.top() + s.height() / 4, s.top() + s.height() * 3 / 4})
        for (int x : {s.left(), s.center().x(), s.right()})
            EXPECT_EQ(at(b.pixel, x, y), colors::buttonFace().rgb()) << "strip at " << x << ", " << y;

    // Everything of the diagram that is not white is the card, its bevels'
    // dark sides reaching its corners; centred in the image, placed in the
    // panel's coordinates.
    const QRect &g = b.diagramm;
    QRect karte;
    for (int y = g.top(); y <= g.bottom(); ++y)
        for (int x = g.left(); x <= g.right(); ++x)
            if (at(b.pixel, x, y) != colors::white)
                karte |= QRect(x, y, 1, 1);
    ASSERT_FALSE(karte.isNull()) << "no title card over the diagram";
    EXPECT_EQ(karte.size(), m.Panel1.widget()->size());
    const QPoint luecke = karte.topLeft() - b.bereich.topLeft();
    EXPECT_EQ(luecke.x(), (g.width() - karte.width()) / 2) << "the card is not centred across";
    EXPECT_EQ(luecke.y(), (g.height() - karte.height()) / 2) << "the card is not centred down";
}

void expectConfirmed(TMainform &m)
{
    const Bild b(m);
    const QRect &g = b.diagramm;
    const QRect &s = b.streifen;
    EXPECT_TRUE(testkit::dotted(column(b.pixel, s.left() + s.width() / 2, s.top() + 40, s.bottom() - 60),
                                colors::white))
        << "the ruler's centre line is not 1 px dot, 1 px gap";
    expectDistanceAxis(b);
    expectTimeAxis(b);
    EXPECT_TRUE(testkit::dotted(column(b.pixel, g.left() + 130, g.top(), g.top() + 19), colors::gray))
        << "the first time grid line is not 1 px dot, 1 px gap";
    for (const platform::Shape *marker : {&m.Auto1, &m.Auto2}) {
        const int k = marker == &m.Auto1 ? 1 : 2;
        const QRect form = testkit::inWindow(marker->widget());
        const int d = std::min(form.width(), form.height());
        const QRect kreis = box(b.pixel, s, k == 1 ? colors::red : colors::blue);
        EXPECT_EQ(kreis.size(), QSize(d, d)) << "marker " << k;
        EXPECT_TRUE(form.contains(kreis)) << "marker " << k;
    }
}

void expectRunning(TMainform &m, int markerTopBefore)
{
    const Bild b(m);
    const QRect &g = b.diagramm;
    const QRect rot = box(b.pixel, g, colors::red);
    ASSERT_FALSE(rot.isNull()) << "no red distance-time curve";
    EXPECT_EQ(rot.left(), g.left() + 30) << "the red curve does not start on the axis";
    EXPECT_GE(rot.width(), 30);
    // Rising: its lowest pixel on the left, its highest on the right.
    const QRect anfang = box(b.pixel, QRect(rot.left(), g.top(), 1, g.height()), colors::red);
    const QRect ende = box(b.pixel, QRect(rot.right(), g.top(), 1, g.height()), colors::red);
    EXPECT_LT(ende.top(), anfang.bottom()) << "the red curve does not rise";

    EXPECT_FALSE(box(b.pixel, g.adjusted(0, g.height() / 2, 0, 0), colors::blue).isNull())
        << "no blue curve for vehicle 2 standing at 0 m";
    const QRect marke = box(b.pixel, b.streifen, colors::red);
    ASSERT_FALSE(marke.isNull()) << "the red marker is not on the track";
    EXPECT_LT(marke.top(), markerTopBefore) << "the red marker did not move up the track";
    const QRect mitte(g.center() - QPoint(60, 60), QSize(120, 120));
    EXPECT_EQ(testkit::count(b.pixel, mitte, colors::buttonFace().rgb()), 0)
        << "the title card is still over the diagram";
}

} // namespace windowpicture
