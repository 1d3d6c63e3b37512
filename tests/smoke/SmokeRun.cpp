// SPDX-License-Identifier: GPL-3.0-or-later
// A smoke run of the whole program: the program's own windows, the data of
// both vehicles entered in the dialog and confirmed as a user does, Start,
// and the run until it ends by itself. Prints the exit tick and the stored
// records; exits 0 only when the records hold what was entered and the run
// ended by itself.
#include "motion/Zustand.h"
#include "platform/Application.h"
#include "ui/Fenster.h"

#include <QTimer>

#include <cstdio>

namespace {

struct Eingabe
{
    int xNull, vNull, aNull;
    bool beschleunigt;
    bool nachOben;
};

// Vehicle 1 accelerates upwards from 0 m and leaves at about 3.5 s, vehicle 2
// runs down uniformly from 1000 m and leaves at about 3.3 s.
constexpr Eingabe Eins{0, 200, 50, true, true};
constexpr Eingabe Zwei{1000, 300, 0, false, false};

void trageEin(TDataForm &dialog, const Eingabe &e)
{
    dialog.ExNull.setValue(e.xNull);
    dialog.EvNull.setValue(e.vNull);
    dialog.RGArt.setItemIndex(e.beschleunigt ? 1 : 0);
    dialog.EaNull.setValue(e.aNull);
    dialog.RGRichtung.setItemIndex(e.nachOben ? 0 : 1);
}

bool gespeichert(const TFahrzeugDaten &f, const Eingabe &e, int k)
{
    std::printf("Fahrzeug %d: xNull %d, vNull %d, aNull %d, Richtung %d, Beschleunigt %d\n", k, f.xNull,
                f.vNull, f.aNull, f.Richtung, f.Beschleunigt ? 1 : 0);
    return f.xNull == e.xNull && f.vNull == e.vNull && f.aNull == e.aNull &&
        f.Beschleunigt == e.beschleunigt && f.Richtung == (e.nachOben ? 1 : -1);
}

} // namespace

int main(int argc, char **argv)
{
    platform::Application app(argc, argv);
    Zustand zustand;
    Fenster fenster = erzeugeFenster(zustand);
    TMainform *Mainform = fenster.Mainform.get();
    TDataForm *DataForm = fenster.DataForm.get();

    Mainform->ndern1Click();
    trageEin(*DataForm, Eins);
    DataForm->DatenfrFahrzeug21Click();
    trageEin(*DataForm, Zwei);
    DataForm->BfertigClick();
    // A single &, not &&: both records are printed even when the first is wrong.
    const bool datenGut =
        gespeichert(zustand.Fahrzeug[1], Eins, 1) & gespeichert(zustand.Fahrzeug[2], Zwei, 2);
    if (!datenGut || !Mainform->Start1.enabled()) {
        std::puts("FEHLER: die Daten wurden nicht wie eingegeben gespeichert");
        return 1;
    }

    Mainform->Start1Click();
    // The run's own timer drives it; this only watches for its end, with a
    // generous limit for a slow emulated processor.
    QTimer wache;
    wache.setInterval(10);
    QObject::connect(&wache, &QTimer::timeout, [&] {
        if (!zustand.Laeuft)
            app.quit();
    });
    wache.start();
    QTimer::singleShot(120'000, &app, [&] { app.exit(2); });
    const int ergebnis = app.exec();

    if (ergebnis != 0 || zustand.Laeuft || Mainform->Timer1.enabled()) {
        std::printf("FEHLER: der Lauf endete nicht von selbst (Takt %d)\n", zustand.Takt);
        return 1;
    }
    std::printf("Laufende nach Takt %d\n", zustand.Takt);
    return 0;
}
