// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

#include "motion/Zustand.h"
#include "ui/DataUnit.h"
#include "ui/MainUnit.h"

// The program's two windows over one state. Members go in reverse order, so
// the dialog is destroyed first and the main window last.
struct Fenster
{
    std::unique_ptr<TMainform> Mainform;
    std::unique_ptr<TDataForm> DataForm;
};

// Creates the windows as the program starts: the fonts handed to the widget
// layer, the main window first (it shows itself maximized and becomes the
// application's main window), then the dialog, hidden, and the one wired to
// the other. The program, the smoke run and the tests' fixtures all start here.
Fenster erzeugeFenster(Zustand &zustand);
