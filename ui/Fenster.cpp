// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Fenster.h"

#include "ui/Schriften.h"

// Builds and links the two windows; both keep a reference to zustand, so the caller's object has
// to outlive the returned Fenster.
Fenster erzeugeFenster(Zustand &zustand)
{
    setzeProgrammSchriften();
    Fenster fenster;
    fenster.Mainform = std::make_unique<TMainform>(zustand);
    fenster.DataForm = std::make_unique<TDataForm>(zustand, *fenster.Mainform);
    fenster.Mainform->setzeDataForm(fenster.DataForm.get());
    return fenster;
}
