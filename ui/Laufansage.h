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

    // The run's time as shown, Takt × 0,05 s, to a tenth: "12,5 s".
    static QString laufzeit(std::int32_t takt);
    // A place on the track in whole metres, or that it lies beyond an end.
    static QString standort(Erweitert ort);

    static constexpr std::int32_t TakteJeSekunde = 20;

private:
    void benenneMarker(Paar<bool> gezeigt);

    const Zustand &m_zustand;
    QWidget *m_fenster;
    Paar<platform::Shape *> m_marker;
    std::int32_t m_benanntBeiTakt = 0;
};
