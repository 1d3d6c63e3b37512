// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "motion/Zustand.h"
#include "platform/Form.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/Panel.h"
#include "platform/Shape.h"
#include "platform/Timer.h"
#include "ui/Laufansage.h"

class QKeyEvent;
class TDataForm;

// The main window: the track strip on the left, the distance-time diagram
// filling the rest, the title card over the diagram, and the menu bar. Its
// components are public, in creation order, so the data dialog and the tests
// can reach them as the handlers do.
class TMainform final : public platform::Form
{
public:
    explicit TMainform(Zustand &zustand);
    ~TMainform() override;

    // The data dialog is created after the main window; "&Werte ändern" opens it.
    void setzeDataForm(TDataForm *dataForm) { m_dataForm = dataForm; }

    // Which vehicles take part: the check marks of "Fahrzeug 1" and "Fahrzeug 2".
    Paar<bool> gezeigt() const;

    // What a confirm of the data does here: the track ruler, the empty
    // diagram and the markers at their start points drawn, in that order, and
    // "&Start" made available.
    void bereiteLaufVor();

    // The plain key that tells where the vehicles are (O, for "Ort").
    static constexpr int OrtTaste = Qt::Key_O;

    void Fahrzeug11Click();
    void Fahrzeug21Click();
    void Ende1Click();
    void Start1Click();
    void Timer1Timer();
    void IGraphClick();
    void Timer2Timer();
    void Info1Click();
    void ndern1Click();

    platform::Panel PGraph;
    platform::Image IGraph;
    platform::Panel Panel1;
    platform::Label LTitel;
    platform::Label Label1;
    platform::Label Label2;
    platform::Label Label3;
    platform::Label Label4;
    platform::Label Label5;
    platform::Panel PAutos;
    platform::Image IAutos;
    platform::Shape Auto1;
    platform::Shape Auto2;
    platform::MenuBar MainMenu1;
    platform::MenuItem Datei1;
    platform::MenuItem neu1;
    platform::MenuItem laden1;
    platform::MenuItem speichern1;
    platform::MenuItem N1;
    platform::MenuItem beenden1;
    platform::MenuItem Start1;
    platform::MenuItem ndern1;
    platform::MenuItem Fahrzeugwahl1;
    platform::MenuItem Fahrzeug11;
    platform::MenuItem Fahrzeug21;
    platform::MenuItem Drucken1;
    platform::MenuItem Info1;
    platform::MenuItem Ende1;
    platform::Timer Timer1;
    platform::Timer Timer2;

private:
    void gestalteFenster();
    void gestalteInfoPanel();
    void gestalteMenue();
    void benenneBedienelemente();
    void verbindeHandler();
    void ZentrierePanel();
    void maximiert();
    platform::Shape &marker(int k);
    bool eigeneTaste(QKeyEvent *event);
    void zeigeTitelkarte();

    Zustand &m_zustand;
    TDataForm *m_dataForm = nullptr;
    Laufansage m_ansage;
};
