// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Fenster.h"

#include "ui/Schriften.h"

Fenster erzeugeFenster(TZustand &zustand)
{
    setzeProgrammSchriften();
    Fenster fenster;
    fenster.Mainform = std::make_unique<TMainform>(zustand);
    fenster.DataForm = std::make_unique<TDataForm>(zustand, *fenster.Mainform);
    fenster.Mainform->setDataForm(fenster.DataForm.get());
    return fenster;
}
