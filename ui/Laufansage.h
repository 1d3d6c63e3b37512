// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "motion/Zustand.h"

#include <QString>

#include <cstdint>

class QWidget;

namespace platform {
class Shape;
}

// What a screen reader is told of a run: that it started, paused, resumed or
// ended, and where the two markers stand. It only reads the run's state;
// nothing drawn or computed depends on it.
class Laufansage
{
public:
    Laufansage(const Zustand &zustand, QWidget *fenster, platform::Shape &auto1, platform::Shape &auto2);

    void gestartet(Paar<bool> gezeigt);
    // After each tick: the markers' places at most once a second of the run
    // (20 ticks), and the end of the run.
    void getaktet(Paar<bool> gezeigt, bool laufEnde);
    void angehalten(Paar<bool> gezeigt);
    void fortgesetzt();
    // "fertig" took the values: they are told for each vehicle shown once
    // the main window is active again, and the markers name their start
    // points.
    void uebernommen(Paar<bool> gezeigt);
    // The key for the places: where the markers on the track stand, as they
    // name them; before the first "fertig", that no values are set yet.
    void standorteSagen(Paar<bool> markerGezeigt);

    // One vehicle's values as stored: kind, direction, start point, speed
    // and acceleration.
    static QString werte(const TFahrzeugDaten &fahrzeug);

    // The run's time as shown, Takt × 0,05 s, to a tenth: "12,5 s".
    static QString laufzeit(std::int32_t takt);
    // A place on the track in whole metres, or that it lies beyond an end.
    static QString standort(Erweitert ort);

    static constexpr std::int32_t TakteJeSekunde = 20;

private:
    void benenneMarker(Paar<bool> gezeigt);
    void benenne(int k, Erweitert ort);

    const Zustand &m_zustand;
    QWidget *m_fenster;
    Paar<platform::Shape *> m_marker;
    std::int32_t m_benanntBeiTakt = 0;
    bool m_uebernommen = false; // a "fertig" has been pressed
    bool m_amStart = false;     // the markers stand at their start points until the next tick
};
