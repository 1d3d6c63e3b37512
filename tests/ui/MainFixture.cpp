// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/WaitUntil.h"
#include "MainFixture.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QTest>
#include <QWindow>

MainFixture::MainFixture()
{
    // Most tests drive the handlers themselves; the card would slide away
    // under them three seconds into an event loop.
    mainform.Timer2.setEnabled(false);
}

void MainFixture::setzeBildgroesse(int graphWidth, int height)
{
    QMainWindow *w = mainform.window();
    // The maximized geometry arrives through the event loop; it must not
    // land after the size set here.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w->windowHandle(), testkit::patienceMs));
    QCoreApplication::processEvents();
    w->showNormal();
    // Two rounds: the menu bar may wrap at a new width and change the client height.
    for (int runde = 0; runde < 2; ++runde) {
        const int clientW = mainform.PAutos.width() + graphWidth + 12;
        const int clientH = height + 12;
        const QSize rand = w->size() - QSize(mainform.clientWidth(), mainform.clientHeight());
        w->resize(QSize(clientW, clientH) + rand);
        QCoreApplication::sendPostedEvents();
    }
    ASSERT_EQ(mainform.IGraph.width(), graphWidth);
    ASSERT_EQ(mainform.IGraph.height(), height);
    ASSERT_EQ(mainform.IAutos.height(), height);
}

void MainFixture::bestaetigeGleichfoermig(int xNull, int vNull, int richtungIndex)
{
    dialog.ExNull.setValue(xNull);
    dialog.EvNull.setValue(vNull);
    dialog.EaNull.setValue(0);
    dialog.RGArt.setItemIndex(0);
    dialog.RGRichtung.setItemIndex(richtungIndex);
    dialog.BfertigClick();
}

void MainFixture::setzeGezeigt(bool eins, bool zwei)
{
    if (mainform.Fahrzeug11.checked() != eins)
        mainform.Fahrzeug11Click();
    if (mainform.Fahrzeug21.checked() != zwei)
        mainform.Fahrzeug21Click();
}

void MainFixture::starte()
{
    mainform.Start1Click();
    ASSERT_TRUE(zustand.Laeuft);
    ASSERT_TRUE(mainform.Timer1.enabled());
}

void MainFixture::takte(int n)
{
    for (int i = 0; i < n; ++i)
        mainform.Timer1Timer();
}

bool MainFixture::spalteOhne(int x1, int x2, QRgb farbe)
{
    const QImage &bild = mainform.IGraph.canvas().image();
    for (int x = x1; x <= x2; ++x) {
        for (int y = 0; y < bild.height(); ++y) {
            if ((bild.pixel(x, y) | 0xff000000u) == farbe)
                return false;
        }
    }
    return true;
}

int MainFixture::zaehle(QRgb farbe)
{
    const QImage &bild = mainform.IGraph.canvas().image();
    int n = 0;
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x)
            n += (bild.pixel(x, y) | 0xff000000u) == farbe;
    }
    return n;
}
