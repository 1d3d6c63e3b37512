// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QRgb>

#include <gtest/gtest.h>

#include "motion/Zustand.h"
#include "support/Fahrzeuge.h"
#include "ui/Fenster.h"

// The program's two windows over one state, wired as at start-up, with the
// main window restored and sized so that its images have the sizes a test
// needs. The title card's timer is left running only where a test asks.
class MainFixture : public ::testing::Test
{
protected:
    MainFixture();

    // Resizes the main window so that IGraph is graphWidth × height and IAutos
    // is as high; the layout follows the window as the user drags it.
    void setzeBildgroesse(int graphWidth, int height);
    // The size the worked examples use: IGraph 624 × 593, IAutos 593 high.
    void setzeEntwurfsgroesse() { setzeBildgroesse(624, 593); }

    // Stores a record directly, as a confirm of the dialog would.
    void setzeFahrzeug(int k, TFahrzeugDaten daten) { zustand.Fahrzeug[k] = daten; }
    void setzeGezeigt(bool eins, bool zwei);
    // Types a uniform vehicle into the open dialog's controls and confirms
    // with the button's handler.
    void bestaetigeGleichfoermig(int xNull, int vNull, int richtungIndex);
    // Start without the dialog, then n ticks straight through the handler;
    // Timer1 stays enabled but no event loop runs, so only the test ticks.
    void starte();
    void takte(int n);

    QRgb graphPixel(int x, int y) { return mainform.IGraph.canvas().pixel(x, y) | 0xff000000u; }
    // Columns x1..x2 of the diagram, every row, hold no pixel of that colour.
    bool spalteOhne(int x1, int x2, QRgb farbe);
    int zaehle(QRgb farbe);

    Zustand zustand;
    Fenster fenster = erzeugeFenster(zustand);
    TMainform &mainform = *fenster.Mainform;
    TDataForm &dialog = *fenster.DataForm;
};

using testkit::gleichfoermig;
