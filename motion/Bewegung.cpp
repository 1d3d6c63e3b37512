// SPDX-License-Identifier: GPL-3.0-or-later
#include "motion/Bewegung.h"

#include "motion/Skalen.h"

namespace {

// The extended-precision value nearest to 0.05; it lies about 6.8·10⁻²²
// above 0.05, which is why Zeit after 20 ticks is 1 + 2⁻⁶³.
constexpr long double TaktDauer = 0.05L;

bool ausserhalb(long double ort) { return !AufStrecke(ort); }

} // namespace

long double BerechneOrt(const TFahrzeugDaten &fahrzeug, long double t)
{
    // One statement a step, so that nothing is fused or regrouped.
    const long double p = t * t;
    const long double q = static_cast<long double>(fahrzeug.aNull) * 0.5L;
    const long double r = p * q;
    const long double u = static_cast<long double>(fahrzeug.vNull) * t;
    long double w = r + u;
    w = w * static_cast<long double>(fahrzeug.Richtung);
    const long double s = w + static_cast<long double>(fahrzeug.xNull);
    return s;
}

bool AufStrecke(long double ort) { return ort >= 0.0L && ort <= 1000.0L; }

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

TTaktErgebnis Takten(TZustand &zustand, TPaar<bool> gezeigt, std::int32_t hoeheAutos)
{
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
