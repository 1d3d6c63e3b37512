// SPDX-License-Identifier: GPL-3.0-or-later
#include "motion/Bewegung.h"

#include "motion/Praezision.h"
#include "motion/Skalen.h"

namespace {

// The extended-precision value nearest to 0.05; it lies about 6.8·10⁻²²
// above 0.05, which is why Zeit after 20 ticks is 1 + 2⁻⁶³.
constexpr Erweitert TaktDauer = erweitertEinZwanzigstel;

bool ausserhalb(Erweitert ort)
{
    return !aufStrecke(ort);
}

} // namespace

Erweitert BerechneOrt(const TFahrzeugDaten &fahrzeug, Erweitert t)
{
    const VollePraezision praezision;
    // One statement a step, so that nothing is fused or regrouped.
    const Erweitert p = t * t;
    const Erweitert q = Erweitert(fahrzeug.aNull) * erweitertHalb;
    const Erweitert r = p * q;
    const Erweitert u = Erweitert(fahrzeug.vNull) * t;
    Erweitert w = r + u;
    w = w * Erweitert(fahrzeug.Richtung);
    const Erweitert s = w + Erweitert(fahrzeug.xNull);
    return s;
}

bool aufStrecke(Erweitert ort)
{
    return ort >= Erweitert(0) && ort <= Erweitert(1000);
}

bool LaufEnde(Zustand &zustand)
{
    // Vehicle 2 is only looked at once vehicle 1 is off the track; the stored
    // positions count whether the vehicles are shown or not.
    if (!ausserhalb(zustand.Ort[1]))
        return false;
    if (!ausserhalb(zustand.Ort[2]))
        return false;
    zustand.Laeuft = false;
    return true;
}

void beginneLauf(Zustand &zustand, Paar<std::int32_t> markerZeilen)
{
    zustand.Zeit = 0;
    zustand.Takt = 0;
    zustand.LetzteY[1] = spurpunkt(markerZeilen[1]);
    zustand.LetzteY[2] = spurpunkt(markerZeilen[2]);
    zustand.Laeuft = true;
}

TaktErgebnis Takten(Zustand &zustand, Paar<bool> gezeigt, std::int32_t hoeheAutos)
{
    const VollePraezision praezision;
    TaktErgebnis ergebnis;
    zustand.Zeit = zustand.Zeit + TaktDauer;
    zustand.Takt = zustand.Takt + 1;
    for (int k = 1; k <= 2; ++k) {
        if (!gezeigt[k])
            continue;
        FahrzeugSchritt &schritt = ergebnis.fahrzeug[k];
        zustand.Ort[k] = BerechneOrt(zustand.Fahrzeug[k], zustand.Zeit);
        schritt.berechnet = true;
        schritt.markerZeile = MeterZuZeile(hoeheAutos, zustand.Ort[k]);
        schritt.segment = Segment{zeitspalte(zustand.Takt) - 1, zustand.LetzteY[k], zeitspalte(zustand.Takt),
                                  spurpunkt(schritt.markerZeile)};
        zustand.LetzteY[k] = schritt.segment.y2;
    }
    ergebnis.laufEnde = LaufEnde(zustand);
    return ergebnis;
}
