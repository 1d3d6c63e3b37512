// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Laufansage.h"

#include "motion/Bewegung.h"
#include "platform/Accessible.h"
#include "platform/Shape.h"

namespace {

// Indexed by k - 1. These bare names stay unchanged, so each renaming starts from them and places
// never pile up in a marker's name.
const QString markerName[] = {QStringLiteral("Fahrzeug 1, rot"), QStringLiteral("Fahrzeug 2, blau")};

} // namespace

Laufansage::Laufansage(const Zustand &zustand, QWidget *fenster, platform::Shape &auto1,
                         platform::Shape &auto2)
    : m_zustand(zustand), m_fenster(fenster), m_marker(&auto1, &auto2)
{
    for (int k = 1; k <= 2; ++k)
        m_marker[k]->setAccessibleName(markerName[k - 1]);
}

QString Laufansage::laufzeit(std::int32_t takt)
{
    // Takt / 20 s in tenths, halves rounded up: a tick is half a tenth.
    const std::int64_t zehntel = (std::int64_t{takt} + 1) / 2;
    // Tick 251 is 12,55 s: (251 + 1) / 2 gives 126 tenths, shown as "12,6 s". The 64-bit sum keeps
    // the + 1 from overflowing at the largest tick.
    return QStringLiteral("%1,%2 s").arg(zehntel / 10).arg(zehntel % 10);
}

QString Laufansage::standort(Erweitert ort)
{
    if (aufStrecke(ort))
        return QStringLiteral("%1 m").arg(rundeGesaettigt(ort, 1000));
    return ort > Erweitert(std::int32_t{1000}) ? QStringLiteral("oberhalb der Strecke")
                                                : QStringLiteral("unterhalb der Strecke");
}

void Laufansage::benenneMarker(Paar<bool> gezeigt)
{
    // Noted even if neither vehicle is shown, since the spacing in getaktet counts from the last
    // call.
    m_benanntBeiTakt = m_zustand.Takt;
    for (int k = 1; k <= 2; ++k) {
        // The marker of a vehicle not taking part keeps whatever name and value it had.
        if (!gezeigt[k])
            continue;
        // Before the first tick a vehicle stands at its start point.
        const Erweitert ort = m_zustand.Takt == 0 ? Erweitert(m_zustand.Fahrzeug[k].xNull) : m_zustand.Ort[k];
        const QString text = standort(ort);
        m_marker[k]->setAccessibleName(markerName[k - 1] + QStringLiteral(": ") + text);
        platform::setAccessibleValueText(m_marker[k]->widget(), text);
    }
}

void Laufansage::gestartet(Paar<bool> gezeigt)
{
    // This also sets m_benanntBeiTakt to the new run's tick; a higher value left from an earlier
    // run would hold back the updates in getaktet.
    benenneMarker(gezeigt);
    platform::announce(m_fenster, QStringLiteral("Lauf gestartet"));
}

void Laufansage::getaktet(Paar<bool> gezeigt, bool laufEnde)
{
    // After a naming at tick 40 the next comes at tick 60. The end of the run names regardless, so
    // the final places are not left up to 19 ticks old.
    if (laufEnde || m_zustand.Takt - m_benanntBeiTakt >= TakteJeSekunde)
        benenneMarker(gezeigt);
    if (laufEnde)
        platform::announce(m_fenster, QStringLiteral("Lauf beendet nach ") + laufzeit(m_zustand.Takt));
}

void Laufansage::angehalten(Paar<bool> gezeigt)
{
    benenneMarker(gezeigt);
    platform::announce(m_fenster, QStringLiteral("Lauf angehalten bei ") + laufzeit(m_zustand.Takt));
}

void Laufansage::fortgesetzt()
{
    platform::announce(m_fenster, QStringLiteral("Lauf fortgesetzt"));
}
