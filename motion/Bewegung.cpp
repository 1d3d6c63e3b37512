// SPDX-License-Identifier: GPL-3.0-or-later
#include "motion/Bewegung.h"

#include "motion/Praezision.h"
#include "motion/Skalen.h"

namespace {

// The extended-precision value nearest to 0.05; it lies about 6.8·10⁻²²
// above 0.05, which is why Zeit after 20 ticks is 1 + 2⁻⁶³.
constexpr TErweitert TaktDauer = ErweitertEinZwanzigstel;

bool ausserhalb(TErweitert ort)
{
    return !AufStrecke(ort);
}

} // namespace

TErweitert BerechneOrt(const TFahrzeugDaten &fahrzeug, TErweitert t)
{
    const TVollePraezision praezision;
    // One statement a step, so that nothing is fused or regrouped.
    const TErweitert p = t * t;
    const TErweitert q = TErweitert(fahrzeug.aNull) * ErweitertHalb;
    const TErweitert r = p * q;
    const TErweitert u = TErweitert(fahrzeug.vNull) * t;
    TErweitert w = r + u;
    w = w * TErweitert(fahrzeug.Richtung);
    const TErweitert s = w + TErweitert(fahrzeug.xNull);
    return s;
}

bool AufStrecke(TErweitert ort)
{
    return ort >= TErweitert(0) && ort <= TErweitert(1000);
}

bool LaufEnde(TZustand &zustand)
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

void beginneLauf(TZustand &zustand, TPaar<std::int32_t> markerZeilen)
{
    zustand.Zeit = 0;
    zustand.Takt = 0;
    zustand.LetzteY[1] = Spurpunkt(markerZeilen[1]);
    zustand.LetzteY[2] = Spurpunkt(markerZeilen[2]);
    zustand.Laeuft = true;
}

TTaktErgebnis Takten(TZustand &zustand, TPaar<bool> gezeigt, std::int32_t hoeheAutos)
{
    const TVollePraezision praezision;
    TTaktErgebnis ergebnis;
    zustand.Zeit = zustand.Zeit + TaktDauer;
    zustand.Takt = zustand.Takt + 1;
    for (int k = 1; k <= 2; ++k) {
        if (!gezeigt[k])
            continue;
        TFahrzeugSchritt &schritt = ergebnis.fahrzeug[k];
        zustand.Ort[k] = BerechneOrt(zustand.Fahrzeug[k], zustand.Zeit);
        schritt.berechnet = true;
        schritt.markerZeile = MeterZuZeile(hoeheAutos, zustand.Ort[k]);
        schritt.segment = TSegment{Zeitspalte(zustand.Takt) - 1, zustand.LetzteY[k], Zeitspalte(zustand.Takt),
                                   Spurpunkt(schritt.markerZeile)};
        zustand.LetzteY[k] = schritt.segment.y2;
    }
    ergebnis.laufEnde = LaufEnde(zustand);
    return ergebnis;
}
