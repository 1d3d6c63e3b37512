// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "motion/Zustand.h"
#include "platform/BitBtn.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/Panel.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"

class QKeyEvent;
class TMainform;

// The data dialog: one set of controls for both vehicles. Its menu switches
// between them, storing the controls into the vehicle left and loading the one
// chosen; "&fertig" stores the shown vehicle and prepares the main window for
// a run. The controls are the working copy: a record changes only when it is
// stored. Modeless, never scaled, and closing it only hides it.
class TDataForm final : public platform::Form
{
public:
    TDataForm(Zustand &zustand, TMainform &mainform);
    ~TDataForm() override;

    // Shows the dialog as it was left; centred on the screen the first time.
    void zeigen();

    void SpeichereEingabe(int k);
    void LadeEingabe(int k);
    void DatenfrFahrzeug11Click();
    void DatenfrFahrzeug21Click();
    void BfertigClick();

    platform::Label LHeader;
    platform::Panel PFahrzeug;
    platform::RadioGroup RGArt;
    platform::RadioGroup RGRichtung;
    platform::Label LStartpunkt;
    platform::Label LAnfangsgeschwindigkeit;
    platform::Label LBeschleunigung;
    platform::SpinEdit ExNull;
    platform::SpinEdit EvNull;
    platform::SpinEdit EaNull;
    platform::BitBtn Bfertig;
    platform::MenuBar Wahlmenu;
    platform::MenuItem DatenfrFahrzeug11;
    platform::MenuItem N1;
    platform::MenuItem DatenfrFahrzeug21;

private:
    void gestalteFenster();
    void gestalteEingaben();
    void benenneBedienelemente();
    void setzeTabReihenfolge();
    bool tastenFilter(QKeyEvent *event);
    bool fokusAufKnopfOderRadio() const;
    void zeigeFahrzeugTitel(int k);

    Zustand &m_zustand;
    TMainform &m_mainform;
    bool m_schonGezeigt = false;
};
