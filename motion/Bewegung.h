// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "motion/Zustand.h"

#include <cstdint>

// The motion law: position of a vehicle, in m, at simulated time t, in s.
// Every step is its own extended-precision operation, in the order
// (t·t·(a·0.5) + v·t)·Richtung + x0, so the exit tick at a track end is
// reproducible to the last bit.
Erweitert BerechneOrt(const TFahrzeugDaten &fahrzeug, Erweitert t);

// True while a position, in m, lies on the track 0..1000 (both ends included).
bool aufStrecke(Erweitert ort);

// The stop test on the stored positions of both vehicles, shown or not: when
// both lie off the track it clears Laeuft and returns true.
bool LaufEnde(Zustand &zustand);

// What Start does to the run state: the clock back to 0, each vehicle's
// trace beginning at the track point of its marker's top row (markerZeilen,
// px, as the markers were just placed), and the run going. Ort keeps what it
// held.
void beginneLauf(Zustand &zustand, Paar<std::int32_t> markerZeilen);

// One trace segment in diagram pixels, from (x1, y1) to (x2, y2).
struct Segment
{
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t x2 = 0;
    std::int32_t y2 = 0;
};

// What one tick did for one vehicle: whether it was computed, its marker's new
// top row on the track panel, and the segment to draw into the diagram.
struct FahrzeugSchritt
{
    bool berechnet = false;
    std::int32_t markerZeile = 0;
    Segment segment{};
};

struct TaktErgebnis
{
    Paar<FahrzeugSchritt> fahrzeug{};
    bool laufEnde = false; // the stop test ended the run at this tick
};

// The run clock: advances Zeit by 0.05 s and Takt by one, computes Ort,
// marker row and trace segment of each shown vehicle (updating LetzteY), then
// runs the stop test. hoeheAutos is the track image's height in px.
TaktErgebnis Takten(Zustand &zustand, Paar<bool> gezeigt, std::int32_t hoeheAutos);
