// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/DataUnit.h"

#include "platform/Accessible.h"
#include "platform/Colors.h"
#include "platform/Fonts.h"
#include "platform/ScreenFit.h"
#include "ui/Haken.h"
#include "ui/MainUnit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>

namespace {

using Align = platform::Control::Align;

// Builds and runs the dialog in which the motion values of the two vehicles are entered. One set
// of input controls serves both: AktFahrzeug in the shared state says whose values are on screen,
// and switching through the menu stores the fields under the old vehicle before it loads the new
// one. The finish button stores the current fields, has the main form prepare the run and hides
// the dialog. A key filter lets Enter and F press that button without moving the focus.
constexpr int DesignLeft = 273;
constexpr int DesignTop = 126;
constexpr int DesignWidth = 528;
constexpr int DesignHeight = 476;

// The minimum is 0 for every field, so none of them can carry a sign. Up or down comes only from
// the direction group.
void gestalteSpinEdit(platform::SpinEdit &edit, int top, int maximum, int schritt, int wert)
{
    edit.setBounds(256, top, 70, 26);
    edit.setMinValue(0);
    edit.setMaxValue(maximum);
    edit.setIncrement(schritt);
    edit.setValue(wert);
}

// What a screen reader announces for a field: the field itself takes the focus.
void benenneFeld(platform::SpinEdit &edit, const QString &name)
{
    edit.setAccessibleName(name);
    edit.lineEdit()->setAccessibleName(name);
}

void gestalteBeschriftung(platform::Label &label, int top, int breite, const QString &text)
{
    // The stand-in font may be wider than the one the dialog was laid out
    // with; the label grows to its text rather than wrap it away.
    const QFont schrift = platform::makeFont("MS Sans Serif", 17);
    // The fields start at x = 256 and the labels at 59, so a label can grow to 197 pixels before
    // it reaches its field. The widest design width, 188, leaves 9 pixels.
    label.setBounds(59, top, std::max(breite, QFontMetrics(schrift).horizontalAdvance(text) + 1), 20);
    label.setCaption(text);
    label.setFontColor(platform::colors::black);
    label.setFont(schrift);
    label.setColor(platform::colors::teal);
}

void gestalteRadioGroup(platform::RadioGroup &group, int left, int breite, const QString &titel,
                        const QStringList &punkte)
{
    group.setBounds(left, 89, breite, 70);
    group.setCaption(titel);
    group.setItems(punkte);
    group.setItemIndex(0);
    group.setColor(platform::colors::menu());
}

} // namespace

// The form keeps references to the state and the main form, so both must outlive it. The tab order
// is set after the inputs are laid out because it walks the radio buttons, which come from the
// item lists given there.
TDataForm::TDataForm(Zustand &zustand, TMainform &mainform)
    : LHeader(*this), PFahrzeug(*this), RGArt(*this), RGRichtung(*this), LStartpunkt(*this),
      LAnfangsgeschwindigkeit(*this), LBeschleunigung(*this), ExNull(*this), EvNull(*this), EaNull(*this),
      Bfertig(*this), Wahlmenu(*this), DatenfrFahrzeug11(Wahlmenu, "Daten für Fahrzeug 1"),
      N1(Wahlmenu, QString(12, QLatin1Char(' '))), DatenfrFahrzeug21(Wahlmenu, "Daten für Fahrzeug 2"),
      m_zustand(zustand), m_mainform(mainform)
{
    gestalteFenster();
    gestalteEingaben();
    benenneBedienelemente();
    setzeTabReihenfolge();

    DatenfrFahrzeug11.setOnClick([this] { DatenfrFahrzeug11Click(); });
    DatenfrFahrzeug21.setOnClick([this] { DatenfrFahrzeug21Click(); });
    Bfertig.setOnClick([this] { BfertigClick(); });
    setKeyFilter([this](QKeyEvent *event) { return tastenFilter(event); });
}

TDataForm::~TDataForm() = default;

void TDataForm::gestalteFenster()
{
    setCaption(QString());
    setClientColor(platform::colors::teal);
    setFont(platform::makeFont("MS Sans Serif", 14));
    setBounds(DesignLeft, DesignTop, DesignWidth, DesignHeight);

    LHeader.setBounds(0, 0, 520, 26);
    LHeader.setAlign(Align::Top);
    LHeader.setCaption("Festlegung der Bewegungsgrößen:");
    LHeader.setColor(platform::colors::gray);
    LHeader.setFontColor(platform::colors::black);
    LHeader.setFont(platform::makeFont("Arial", 23));

    PFahrzeug.setBounds(0, 26, 520, 49);
    PFahrzeug.setAlign(Align::Top);
    PFahrzeug.setBevelOuter(platform::Panel::Bevel::Raised);
    PFahrzeug.setBevelWidth(6);
    PFahrzeug.setColor(platform::colors::menu());
    PFahrzeug.setFont(platform::makeFont("Arial", 20, true, true));
    // This sets only the title and not AktFahrzeug. The title is right at the start only if the
    // state begins with vehicle 1.
    zeigeFahrzeugTitel(1);
}

void TDataForm::gestalteEingaben()
{
    gestalteRadioGroup(RGArt, 39, 199, "Bewegungsart:", {"gleichförmig", "gleichmäßig beschleunigt"});
    gestalteRadioGroup(RGRichtung, 256, 228, "Bewegungsrichtung:", {"nach oben", "nach unten"});

    gestalteBeschriftung(LStartpunkt, 177, 85, "Startpunkt :");
    gestalteBeschriftung(LAnfangsgeschwindigkeit, 217, 188, "Anfangsgeschwindigkeit :");
    gestalteBeschriftung(LBeschleunigung, 256, 128, "Beschleunigung :");

    gestalteSpinEdit(ExNull, 177, 1000, 10, 0);
    gestalteSpinEdit(EvNull, 217, 500, 10, 10);
    gestalteSpinEdit(EaNull, 256, 50, 1, 0);

    Bfertig.setBounds(167, 305, 199, 80);
    // The ampersand makes F the access letter, and tastenFilter asks the button for that letter.
    // With another caption F and Alt+F would no longer press it, while Enter still would.
    Bfertig.setCaption("&fertig");
    Bfertig.setDefault(true);
    Bfertig.setFontColor(platform::colors::black);
    Bfertig.setFont(platform::makeFont("Arial", 23));
    Bfertig.setGlyph(haken());
}

void TDataForm::benenneBedienelemente()
{
    window()->setAccessibleName("Daten der Fahrzeuge");
    RGArt.setAccessibleName("Bewegungsart");
    RGRichtung.setAccessibleName("Bewegungsrichtung");
    benenneFeld(ExNull, "Startpunkt in m");
    benenneFeld(EvNull, "Anfangsgeschwindigkeit in m/s");
    benenneFeld(EaNull, "Beschleunigung in m/s²");
    Bfertig.setAccessibleName("fertig");
    // The panel is named by its caption, which tells the vehicle shown; the
    // menu's spacer N1, only blanks, says so where the arrows stop.
}

// Chains eight widgets: the button, two radio buttons from each group and the three fields. For
// the fields it takes the inner line edit, since that is what receives the focus.
void TDataForm::setzeTabReihenfolge()
{
    QList<QWidget *> reihe{Bfertig.button()};
    for (const platform::RadioGroup *group : {&RGArt, &RGRichtung})
        for (int i = 0; i < group->count(); ++i)
            reihe.append(group->item(i));
    for (const platform::SpinEdit *edit : {&ExNull, &EvNull, &EaNull})
        reihe.append(edit->lineEdit());
    // Each call places one widget directly after its predecessor, so the pairs have to be linked
    // from front to back.
    for (qsizetype i = 1; i < reihe.size(); ++i)
        QWidget::setTabOrder(reihe[i - 1], reihe[i]);
    // The first activation puts the focus on the first control in the tab order.
    Bfertig.button()->setFocus();
}

// Each value of k other than 1 is shown as vehicle 2. Callers must keep AktFahrzeug in step
// themselves.
void TDataForm::zeigeFahrzeugTitel(int k)
{
    PFahrzeug.setFontColor(k == 1 ? platform::colors::red : platform::colors::blue);
    PFahrzeug.setCaption(k == 1 ? "Daten von Fahrzeug 1:" : "Daten von Fahrzeug 2:");
}

// Returns false when no widget has the focus, so a plain Enter or F then passes through unhandled.
bool TDataForm::fokusAufKnopfOderRadio() const
{
    const QWidget *fokus = QApplication::focusWidget();
    if (!fokus)
        return false;
    if (fokus == Bfertig.button())
        return true;
    for (const platform::RadioGroup *group : {&RGArt, &RGRichtung})
        for (int i = 0; i < group->count(); ++i)
            if (fokus == group->item(i))
                return true;
    return false;
}

// Returning true consumes the key press, false lets it go on to the focused control. Shift+F
// matches neither case, because the modifiers have to be exactly Alt or none.
bool TDataForm::tastenFilter(QKeyEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // Enter on the numeric keypad arrives with the keypad modifier. Without masking it out, that
    // key would fail the test for no modifiers.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool zugriffstaste = event->key() == Qt::Key_F && Bfertig.accessLetter() == QLatin1Char('f');
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Alt+F works from every control; Enter and F alone only where they would
    // not be typed into a field. Neither moves the focus.
    if (zugriffstaste && mods == Qt::AltModifier) {
        Bfertig.press();
        return true;
    }
    if ((enter || zugriffstaste) && mods == Qt::NoModifier && fokusAufKnopfOderRadio()) {
        Bfertig.press();
        return true;
    }
    return false;
}

void TDataForm::zeigen()
{
    if (!m_schonGezeigt) {
        m_schonGezeigt = true;
        const QRect place = platform::centredOnScreen(QSize(DesignWidth, DesignHeight),
                                                      QGuiApplication::primaryScreen()->size());
        setBounds(place.left(), place.top(), place.width(), place.height());
    }
    show();
    // The header and the vehicle shown are read as the dialog opens.
    platform::announce(hostWidget(), LHeader.caption() + QLatin1Char(' ') + PFahrzeug.caption());
}

void TDataForm::SpeichereEingabe(int k)
{
    // A text that is not a whole number is stored as the field's minimum, and
    // the field shows that minimum, so what it shows is what is stored.
    for (platform::SpinEdit *feld : {&ExNull, &EvNull, &EaNull})
        feld->showValueRead();
    TFahrzeugDaten &fahrzeug = m_zustand.Fahrzeug[k];
    fahrzeug.Beschleunigt = RGArt.itemIndex() != 0;
    fahrzeug.Richtung = RGRichtung.itemIndex() == 0 ? 1 : -1;
    fahrzeug.xNull = ExNull.value();
    fahrzeug.vNull = EvNull.value();
    fahrzeug.aNull = EaNull.value();
    // The motion law does not look at the kind: a uniform motion has no acceleration.
    if (!fahrzeug.Beschleunigt)
        fahrzeug.aNull = 0;
}

// Fills the controls from the record but changes neither the title nor AktFahrzeug. An
// acceleration typed for a uniform motion was stored as 0 and so comes back as 0. Each direction
// other than −1 is shown as upwards.
void TDataForm::LadeEingabe(int k)
{
    const TFahrzeugDaten &fahrzeug = m_zustand.Fahrzeug[k];
    ExNull.setValue(fahrzeug.xNull);
    EvNull.setValue(fahrzeug.vNull);
    EaNull.setValue(fahrzeug.aNull);
    RGArt.setItemIndex(fahrzeug.Beschleunigt ? 1 : 0);
    RGRichtung.setItemIndex(fahrzeug.Richtung == -1 ? 1 : 0);
}

void TDataForm::DatenfrFahrzeug11Click()
{
    // The fields are stored before LadeEingabe overwrites them, or the entries for vehicle 2 would
    // be lost. If vehicle 1 is already current nothing is stored, and the load puts its last
    // stored values back over unsaved entries.
    if (m_zustand.AktFahrzeug == 2) {
        SpeichereEingabe(2);
        zeigeFahrzeugTitel(1);
        m_zustand.AktFahrzeug = 1;
    }
    LadeEingabe(1);
    platform::announce(hostWidget(), PFahrzeug.caption());
}

void TDataForm::DatenfrFahrzeug21Click()
{
    // Mirrors the switch to vehicle 1: store under the old number first, then change the title and
    // AktFahrzeug, then load.
    if (m_zustand.AktFahrzeug == 1) {
        SpeichereEingabe(1);
        zeigeFahrzeugTitel(2);
        m_zustand.AktFahrzeug = 2;
    }
    LadeEingabe(2);
    platform::announce(hostWidget(), PFahrzeug.caption());
}

void TDataForm::BfertigClick()
{
    // Stored first, so that the run is prepared from the values just entered. Only the current
    // vehicle needs this, because the other one was stored when the menu switched away from it.
    SpeichereEingabe(m_zustand.AktFahrzeug);
    // Enabling "&Start" before the dialog hides shows no different picture:
    // nothing is painted until the handler has returned.
    m_mainform.bereiteLaufVor();
    hide();
}
