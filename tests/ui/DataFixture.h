// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <gtest/gtest.h>

#include "motion/Zustand.h"
#include "ui/Fenster.h"

class QWidget;

namespace platform {
class MenuItem;
class SpinEdit;
} // namespace platform

// The program's two windows over one state, wired as at start-up. The dialog
// is opened through "&Werte ändern", as the user opens it.
class DataFixture : public ::testing::Test
{
protected:
    DataFixture();
    void SetUp() override;

    // "&Werte ändern", then waits until the dialog is the active window.
    void oeffnen();
    // Focuses the field as Tab would and types text over its contents.
    void tippe(platform::SpinEdit &edit, const QString &text);
    // Chooses a command of the dialog's menu bar with the mouse.
    void waehle(platform::MenuItem &item);

    static QWidget *fokus();
    QWidget *fokusImDialog() const; // also while the dialog is hidden

    Zustand zustand;
    Fenster fenster = erzeugeFenster(zustand);
    TMainform &mainform = *fenster.Mainform;
    TDataForm &dialog = *fenster.DataForm;
};

void erwarteDaten(const TFahrzeugDaten &actual, const TFahrzeugDaten &expected);
