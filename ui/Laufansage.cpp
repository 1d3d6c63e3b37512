// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Laufansage.h"

#include "motion/Bewegung.h"
#include "platform/Accessible.h"
#include "platform/Shape.h"

#include <QStringList>
#include <QWidget>

namespace {

// The array counts from 0 and the vehicles from 1, so vehicle k is markerName[k - 1] throughout.
const QString markerName[] = {QStringLiteral("Fahrzeug 1, rot"), QStringLiteral("Fahrzeug 2, blau")};

} // namespace

// Keeps references and pointers only, so the state, the window and both shapes must outlive this
// object.
Laufansage::Laufansage(const Zustand &zustand, QWidget *fenster, platform::Shape &auto1,
                       platform::Shape &auto2)
    : m_zustand(zustand), m_fenster(fenster), m_marker(&auto1, &auto2)
{
    for (int k = 1; k <= 2; ++k)
        m_marker[k]->setAccessibleName(markerName[k - 1]);
}

// Tick 249 gives (249 + 1) / 2 = 125 tenths, told as "12,5 s"; tick 1 gives "0,1 s". The sum is
// taken in 64 bits, so the largest takt cannot overflow.
QString Laufansage::laufzeit(std::int32_t takt)
{
    // Takt / 20 s in tenths, halves rounded up: a tick is half a tenth.
    const std::int64_t zehntel = (std::int64_t{takt} + 1) / 2;
    return QStringLiteral("%1,%2 s").arg(zehntel / 10).arg(zehntel % 10);
}

QString Laufansage::standort(Erweitert ort)
{
    // Only a place off the track gets past this test, so the comparison with 1000 just has to tell
    // which end it lies beyond.
    if (aufStrecke(ort))
        return QStringLiteral("%1 m").arg(rundeGesaettigt(ort, 1000));
    return ort > Erweitert(std::int32_t{1000}) ? QStringLiteral("oberhalb der Strecke")
                                               : QStringLiteral("unterhalb der Strecke");
}

void Laufansage::benenne(int k, Erweitert ort)
{
    const QString text = standort(ort);
    m_marker[k]->setAccessibleName(markerName[k - 1] + QStringLiteral(": ") + text);
    // The value carries the place alone, while the name puts the vehicle in front of it.
    m_marker[k]->setAccessibleValue(text);
}

void Laufansage::benenneMarker(Paar<bool> gezeigt)
{
    // Noted even when no vehicle is shown, because getaktet counts its next second from here.
    m_benanntBeiTakt = m_zustand.Takt;
    for (int k = 1; k <= 2; ++k) {
        if (!gezeigt[k])
            continue;
        // Before the first tick a vehicle stands at its start point.
        const bool amStart = m_zustand.Takt == 0 || m_amStart;
        // m_amStart covers the time after "fertig", when Takt may still count an earlier run and
        // Ort may hold its places.
        benenne(k, amStart ? Erweitert(m_zustand.Fahrzeug[k].xNull) : m_zustand.Ort[k]);
    }
}

QString Laufansage::werte(const TFahrzeugDaten &f)
{
    const QString richtung = f.Richtung > 0 ? QStringLiteral("nach oben")
        : f.Richtung < 0                    ? QStringLiteral("nach unten")
                                            : QStringLiteral("ohne Richtung");
    // The two-argument call fills %1 and %2 together; each later call fills the lowest number
    // left, so the order xNull, vNull, aNull must match the text.
    return QStringLiteral("%1, %2, Startpunkt %3 m, Anfangsgeschwindigkeit %4 m/s, Beschleunigung %5 m/s²")
        .arg(f.Beschleunigt ? QStringLiteral("gleichmäßig beschleunigt") : QStringLiteral("gleichförmig"),
             richtung)
        .arg(f.xNull)
        .arg(f.vNull)
        .arg(f.aNull);
}

void Laufansage::uebernommen(Paar<bool> gezeigt)
{
    m_uebernommen = true;
    m_amStart = true;
    QStringList teile{QStringLiteral("Werte übernommen.")};
    for (int k = 1; k <= 2; ++k) {
        if (!gezeigt[k])
            continue;
        // Named directly from xNull, which leaves m_benanntBeiTakt as it was.
        benenne(k, Erweitert(m_zustand.Fahrzeug[k].xNull));
        teile << markerName[k - 1] + QStringLiteral(": ") + werte(m_zustand.Fahrzeug[k]) + QLatin1Char('.');
    }
    if (!gezeigt[1] && !gezeigt[2])
        teile << QStringLiteral("Kein Fahrzeug gewählt.");
    platform::announceWhenActive(m_fenster, teile.join(QLatin1Char(' ')));
}

void Laufansage::standorteSagen(Paar<bool> markerGezeigt)
{
    // Before the first "fertig" the marker names hold no place that could be told.
    if (!m_uebernommen) {
        platform::announce(m_fenster, QStringLiteral("Noch keine Werte festgelegt"));
        return;
    }
    // During a run the names follow the markers once a second; asked, they
    // tell where the markers stand now.
    if (m_zustand.Laeuft && !m_amStart && m_zustand.Takt != m_benanntBeiTakt)
        benenneMarker(markerGezeigt);
    QStringList orte;
    for (int k = 1; k <= 2; ++k)
        if (markerGezeigt[k])
            orte << m_marker[k]->widget()->accessibleName();
    platform::announce(m_fenster,
                       orte.isEmpty() ? QStringLiteral("Kein Fahrzeug auf der Strecke")
                                      : orte.join(QStringLiteral("; ")));
}

void Laufansage::gestartet(Paar<bool> gezeigt)
{
    // Set before the naming, so that benenneMarker takes the start points and not Ort.
    m_amStart = true;
    benenneMarker(gezeigt);
    platform::announce(m_fenster, QStringLiteral("Lauf gestartet"));
}

void Laufansage::getaktet(Paar<bool> gezeigt, bool laufEnde)
{
    // Cleared before the naming, which from this tick on must read Ort.
    m_amStart = false;
    // Named at tick 20, the markers are next named at tick 40; the end of a run does not wait for
    // the full second.
    if (laufEnde || m_zustand.Takt - m_benanntBeiTakt >= TakteJeSekunde)
        benenneMarker(gezeigt);
    if (laufEnde)
        platform::announce(m_fenster, QStringLiteral("Lauf beendet nach ") + laufzeit(m_zustand.Takt));
}

void Laufansage::angehalten(Paar<bool> gezeigt)
{
    // A pause can fall between two namings, so the names are brought up to the tick at which the
    // run stands.
    benenneMarker(gezeigt);
    platform::announce(m_fenster, QStringLiteral("Lauf angehalten bei ") + laufzeit(m_zustand.Takt));
}

void Laufansage::fortgesetzt()
{
    platform::announce(m_fenster, QStringLiteral("Lauf fortgesetzt"));
}
