// SPDX-License-Identifier: GPL-3.0-or-later
// The track strip and the diagram as the Linux program shows them after the
// run the browser's pixel road makes: vehicle 1 alone, 900 m, 20 m/s upwards,
// uniformly, paused after a given number of ticks, in a main window whose
// client area (below the menu bar) is the page's. Writes OUT/strip.png,
// OUT/diagram.png and OUT/menu.png, the menu bar (QWidget::grab, so at the
// screen's device pixel ratio) and prints each picture's place in the client
// area in logical pixels (the menu bar's above it):
//   web_reference_pictures CLIENT-WIDTH CLIENT-HEIGHT TICKS OUT
// TICKS -1: before the run, once the values are taken and vehicle 2 is out.
#include "motion/Zustand.h"
#include "platform/Application.h"
#include "ui/Fenster.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {

bool schreibe(QWidget *w, QWidget *client, const QString &datei, const char *name)
{
    // Both in one window: the menu bar lies outside the client area.
    const QPoint ort = w->mapTo(w->window(), QPoint(0, 0)) - client->mapTo(client->window(), QPoint(0, 0));
    std::printf("%s %d %d %d %d\n", name, ort.x(), ort.y(), w->width(), w->height());
    return w->grab().toImage().save(datei);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fputs("usage: web_reference_pictures CLIENT-WIDTH CLIENT-HEIGHT TICKS OUT\n", stderr);
        return 2;
    }
    const QSize groesse(std::atoi(argv[1]), std::atoi(argv[2]));
    const int takte = std::atoi(argv[3]);
    const QString out = QString::fromLocal8Bit(argv[4]);

    platform::Application app(argc, argv);
    Zustand zustand;
    Fenster fenster = erzeugeFenster(zustand);
    TMainform &mainform = *fenster.Mainform;
    TDataForm &dialog = *fenster.DataForm;
    // The card is gone in the browser before the dialog opens.
    mainform.Timer2.setEnabled(false);
    mainform.Panel1.setVisible(false);

    // The window fills the page there; its menu bar's font may be another
    // height here, so the client area is given the page's size. Two rounds:
    // the menu bar may wrap at a new width.
    QMainWindow *w = mainform.window();
    if (!QTest::qWaitForWindowExposed(w->windowHandle(), 120000))
        return 1;
    QCoreApplication::processEvents();
    w->showNormal();
    for (int runde = 0; runde < 2; ++runde) {
        const QSize rand = w->size() - QSize(mainform.clientWidth(), mainform.clientHeight());
        w->resize(groesse + rand);
        QCoreApplication::sendPostedEvents();
    }
    QCoreApplication::processEvents();
    if (QSize(mainform.clientWidth(), mainform.clientHeight()) != groesse) {
        std::fputs("the client area did not take the size asked for\n", stderr);
        return 1;
    }

    // The road's keys: "Werte ändern", the values, "fertig", vehicle 2 out,
    // Start, the ticks, a click on the diagram.
    mainform.ndern1Click();
    dialog.ExNull.setValue(900);
    dialog.EvNull.setValue(20);
    dialog.RGArt.setItemIndex(0);
    dialog.RGRichtung.setItemIndex(0);
    dialog.BfertigClick();
    mainform.Fahrzeug21Click();
    if (takte >= 0) {
        mainform.Start1Click();
        for (int i = 0; i < takte; ++i)
            mainform.Timer1Timer();
        mainform.IGraphClick();
    }
    QCoreApplication::processEvents();
    if (takte >= 0 && (!zustand.Laeuft || mainform.Timer1.enabled() || zustand.Takt != takte)) {
        std::fputs("the run is not paused at the ticks asked for\n", stderr);
        return 1;
    }
    QWidget *client = mainform.hostWidget();
    const bool gut = schreibe(mainform.PAutos.widget(), client, out + "/strip.png", "strip") &
        schreibe(mainform.PGraph.widget(), client, out + "/diagram.png", "diagram") &
        schreibe(w->menuBar(), client, out + "/menu.png", "menu");
    return gut ? 0 : 1;
}
