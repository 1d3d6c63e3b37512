// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MainUnit.h"

#include "drawing/Diagramm.h"
#include "drawing/Skala.h"
#include "motion/Bewegung.h"
#include "platform/Colors.h"
#include "platform/Fonts.h"
#include "platform/MessageBox.h"
#include "ui/DataUnit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>

#include "platform/Accessible.h"

namespace {

using platform::colors::buttonFace;

// A panel as the parent of further controls (not as a panel to copy).
platform::Container &in(platform::Panel &panel)
{
    return panel;
}
using Align = platform::Control::Align;
using Bevel = platform::Panel::Bevel;

// The window was laid out at 120 ppi, where "0" in its font is 16 px high.
constexpr int DesignPpi = 120;
constexpr int DesignTextHeight = 16;

// Gives a title card label its place, alignment, text and colours in one call; bounds are in
// design pixels.
void gestalteLabel(platform::Label &label, Align align, QRect bounds, const QString &caption, QColor farbe,
                   const QFont &schrift, QColor hintergrund)
{
    label.setBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
    label.setAlign(align);
    label.setCaption(caption);
    label.setFontColor(farbe);
    label.setFont(schrift);
    label.setColor(hintergrund);
}

int screenPpi()
{
    // Without a primary screen the design resolution is returned, so the layout is scaled as for
    // the screen it was drawn on.
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : DesignPpi;
}

} // namespace

// Members are built in the order of their declaration, so a parent such as PGraph or MainMenu1
// must be declared before the controls placed in it. m_ansage comes last because it takes the two
// finished markers. The state is held by reference and must outlive the window.
TMainform::TMainform(Zustand &zustand)
    : PGraph(*this), IGraph(in(PGraph)), Panel1(in(PGraph)), LTitel(in(Panel1)), Label1(in(Panel1)),
      Label2(in(Panel1)), Label3(in(Panel1)), Label4(in(Panel1)), Label5(in(Panel1)), PAutos(*this),
      IAutos(in(PAutos)), Auto1(in(PAutos)), Auto2(in(PAutos)), MainMenu1(*this), Datei1(MainMenu1, "&Datei"),
      neu1(Datei1, "&neu"), laden1(Datei1, "&laden"), speichern1(Datei1, "&speichern"), N1(Datei1, "-"),
      beenden1(Datei1, "&beenden"), Start1(MainMenu1, "&Start"), ndern1(MainMenu1, "&Werte ändern"),
      Fahrzeugwahl1(MainMenu1, "&Fahrzeugwahl"), Fahrzeug11(Fahrzeugwahl1, "Fahrzeug 1"),
      Fahrzeug21(Fahrzeugwahl1, "Fahrzeug 2"), Drucken1(MainMenu1, "&Drucken"), Info1(MainMenu1, "&Info"),
      Ende1(MainMenu1, "&Ende"), m_zustand(zustand), m_ansage(zustand, hostWidget(), Auto1, Auto2)
{
    gestalteFenster();
    gestalteInfoPanel();
    gestalteMenue();
    benenneBedienelemente();
    verbindeHandler();

    // Timer1 drives the run and stays off until Start1Click, which also replaces this interval
    // with 50 ms.
    Timer1.setEnabled(false);
    Timer1.setInterval(1000);
    // The title card's first event comes 100 ms after the window exists.
    Timer2.setInterval(100);
    Timer2.setEnabled(true);

    // The bounds set so far are design pixels, so the scaling has to follow the layout calls and
    // come before the window takes its maximized size.
    scaleForScreen(DesignPpi, DesignTextHeight, screenPpi());
    showMaximized();
}

TMainform::~TMainform() = default;

void TMainform::gestalteFenster()
{
    setCaption("      Vantrello");
    setClientColor(platform::colors::white);
    setFont(platform::makeFont("MS Sans Serif", 14));
    setBounds(237, 110, 774, 661);

    // The two bevels of 3 px take 6 px from each side: 636 - 12 = 624 and 605 - 12 = 593, the size
    // given to IGraph below. PAutos and IAutos follow the same sum, 130 - 12 = 118.
    PGraph.setBounds(130, 0, 636, 605);
    PGraph.setAlign(Align::Client);
    PGraph.setBevelOuter(Bevel::Raised);
    PGraph.setBevelInner(Bevel::Raised);
    PGraph.setBevelWidth(3);
    PGraph.setColor(platform::colors::white);

    IGraph.setBounds(6, 6, 624, 593);
    IGraph.setAlign(Align::Client);

    PAutos.setBounds(0, 0, 130, 605);
    PAutos.setAlign(Align::Left);
    PAutos.setBevelOuter(Bevel::Raised);
    PAutos.setBevelInner(Bevel::Raised);
    PAutos.setBevelWidth(3);
    PAutos.setColor(buttonFace());

    IAutos.setBounds(6, 6, 118, 593);
    IAutos.setAlign(Align::Client);

    Auto1.setBounds(80, 177, 25, 25);
    Auto1.setPenColor(platform::colors::red);
    Auto1.setBrushColor(platform::colors::red);
    // Both markers start hidden, and the key for the places tells only of visible ones.
    Auto1.setVisible(false);
    Auto2.setBounds(25, 118, 24, 25);
    Auto2.setPenColor(platform::colors::blue);
    Auto2.setBrushColor(platform::colors::blue);
    Auto2.setVisible(false);
}

void TMainform::gestalteInfoPanel()
{
    // Two bevels of 10 px leave a border of 20, so the labels are 431 - 40 = 391 wide. The upper
    // three stack without gaps: 20 + 40 = 60, 60 + 42 = 102, 102 + 48 = 150. The remaining 76 px
    // down to the lower border go to Label3 and Label4.
    Panel1.setBounds(167, 207, 431, 246);
    Panel1.setBevelOuter(Bevel::Raised);
    Panel1.setBevelInner(Bevel::Lowered);
    Panel1.setBevelWidth(10);
    Panel1.setColor(buttonFace());

    const QColor panelFarbe = buttonFace();
    gestalteLabel(LTitel, Align::Top, {20, 20, 391, 40}, "Korsimbra", platform::colors::red,
                  platform::makeFont("Times New Roman", 35), platform::colors::menu());
    gestalteLabel(Label1, Align::Top, {20, 60, 391, 42}, "  geschrieben von Olmvester     Pirnhalde",
                  platform::colors::navy, platform::makeFont("Arial", 18), panelFarbe);
    gestalteLabel(Label2, Align::Top, {20, 102, 391, 48}, "für die Schülerinnen und Schüler der",
                  platform::colors::black, platform::makeFont("MS Sans Serif", 17), panelFarbe);
    const QFont emblem = platform::makeFont("Courier New", 60, true);
    gestalteLabel(Label3, Align::Left, {20, 150, 108, 76}, "KAP", platform::colors::red, emblem, panelFarbe);
    gestalteLabel(Label4, Align::Right, {303, 150, 108, 76}, "MUR", platform::colors::red, emblem,
                  panelFarbe);
    gestalteLabel(Label5, Align::None, {142, 103, 144, 123}, "QE", platform::colors::blue,
                  platform::makeFont("Courier New", 120, true), panelFarbe);
    // Label5 starts at 103 and so overlaps Label2, which reaches from 102 to 150; an opaque
    // background would cover part of that text.
    Label5.setTransparent(true);
}

void TMainform::gestalteMenue()
{
    // These four entries get no handler in verbindeHandler, so they are kept disabled.
    for (platform::MenuItem *nie : {&neu1, &laden1, &speichern1, &Drucken1})
        nie->setEnabled(false);
    // Stays disabled until bereiteLaufVor has placed the markers from confirmed values.
    Start1.setEnabled(false);
    // Both vehicles take part until the user unchecks one.
    Fahrzeug11.setChecked(true);
    Fahrzeug21.setChecked(true);
}

void TMainform::benenneBedienelemente()
{
    PGraph.setAccessibleName("Diagrammbereich");
    IGraph.setAccessibleName("Weg-Zeit-Diagramm; ein Klick hält den Lauf an oder setzt ihn fort");
    Panel1.setAccessibleName("Titelkarte");
    PAutos.setAccessibleName("Fahrstrecke");
    IAutos.setAccessibleName("Streckenskala von 0 m bis 1000 m");
}

void TMainform::verbindeHandler()
{
    // The handlers capture this and belong to members of the window. They call the same public
    // methods that other code can call directly, so a click adds no logic of its own.
    beenden1.setOnClick([this] { Ende1Click(); });
    Ende1.setOnClick([this] { Ende1Click(); });
    Start1.setOnClick([this] { Start1Click(); });
    ndern1.setOnClick([this] { ndern1Click(); });
    Fahrzeug11.setOnClick([this] { Fahrzeug11Click(); });
    Fahrzeug21.setOnClick([this] { Fahrzeug21Click(); });
    Info1.setOnClick([this] { Info1Click(); });
    IGraph.setOnClick([this] { IGraphClick(); });
    Timer1.setOnTimer([this] { Timer1Timer(); });
    Timer2.setOnTimer([this] { Timer2Timer(); });
    setOnMaximized([this] { maximiert(); });
    setKeyFilter([this](QKeyEvent *event) { return eigeneTaste(event); });
}

// The space bar does what a click on the diagram does; O ("Ort", no access
// letter of the menus) tells where the markers stand. A held key repeats
// nothing; the menu bar in keyboard use (an item highlighted) keeps the keys
// for its menus. Once Escape has ended that use the bar may still hold the
// focus, as the window has no other control to give it back to.
bool TMainform::eigeneTaste(QKeyEvent *event)
{
    const int key = event->key();
    // The keypad flag is masked out, so it does not matter whether the key is on the keypad. With
    // Shift, Ctrl or Alt the key is not taken here.
    if ((key != Qt::Key_Space && key != OrtTaste) ||
        (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    if (QApplication::focusWidget() == MainMenu1.bar() && MainMenu1.bar()->activeAction())
        return false;
    if (event->type() == QEvent::KeyPress && !event->isAutoRepeat()) {
        if (key == Qt::Key_Space)
            IGraphClick();
        else
            m_ansage.standorteSagen({Auto1.visible(), Auto2.visible()});
    }
    // Releases and repeats of the two keys also return true, though they do nothing.
    return true;
}

Paar<bool> TMainform::gezeigt() const
{
    // Read afresh at each use, so a check mark changed during a run counts from the next tick.
    return {Fahrzeug11.checked(), Fahrzeug21.checked()};
}

platform::Shape &TMainform::marker(int k)
{
    // Expects 1 or 2; any other number would give Auto2.
    return k == 1 ? Auto1 : Auto2;
}

void TMainform::Fahrzeug11Click()
{
    // Only the check mark changes here; nothing is redrawn or moved until gezeigt() is next read.
    Fahrzeug11.setChecked(!Fahrzeug11.checked());
}

void TMainform::Fahrzeug21Click()
{
    Fahrzeug21.setChecked(!Fahrzeug21.checked());
}

void TMainform::Ende1Click()
{
    close();
}

void TMainform::Start1Click()
{
    // Even a refused Start wipes the diagram.
    ZeichneDiagramm(IGraph);
    if (!Fahrzeug11.checked() && !Fahrzeug21.checked()) {
        platform::showWarning("Sie haben kein Fahrzeug gewählt");
        return;
    }
    // The markers must be placed first, since beginneLauf is handed the rows they now stand in.
    PlatziereFahrzeuge(Auto1, Auto2, IAutos, m_zustand.Fahrzeug, gezeigt());
    beginneLauf(m_zustand, {Auto1.top(), Auto2.top()});
    // 1000 / 50 = 20 ticks a second, which Laufansage::TakteJeSekunde relies on; change both
    // together.
    Timer1.setInterval(50);
    Timer1.setEnabled(true);
    // Follows beginneLauf because the announcement notes the state's current tick.
    m_ansage.gestartet(gezeigt());
}

void TMainform::bereiteLaufVor()
{
    // Expects the new values to be stored already, as the markers and the announcement both read
    // them from m_zustand.
    ZeichneSkala(IAutos);
    ZeichneDiagramm(IGraph);
    PlatziereFahrzeuge(Auto1, Auto2, IAutos, m_zustand.Fahrzeug, gezeigt());
    Start1.setEnabled(true);
    m_ansage.uebernommen(gezeigt());
}

void TMainform::Timer1Timer()
{
    static constexpr QRgb spurFarbe[] = {platform::colors::red, platform::colors::blue};
    // Taken before Takten, which may change Laeuft; it tells a run that ends in this tick from one
    // that had ended before.
    const bool lief = m_zustand.Laeuft;
    const TaktErgebnis takt = Takten(m_zustand, gezeigt(), IAutos.height());
    for (int k = 1; k <= 2; ++k) {
        const FahrzeugSchritt &schritt = takt.fahrzeug[k];
        // A vehicle not computed in this tick keeps its marker row and gets no line.
        if (!schritt.berechnet)
            continue;
        marker(k).setTop(schritt.markerZeile);
        platform::Canvas &canvas = IGraph.canvas();
        canvas.setPenColor(spurFarbe[k - 1]);
        // Each tick adds one segment to what the canvas already holds, so the curve grows until
        // ZeichneDiagramm draws the empty diagram again.
        canvas.moveTo(schritt.segment.x1, schritt.segment.y1);
        canvas.lineTo(schritt.segment.x2, schritt.segment.y2);
    }
    if (takt.laufEnde)
        Timer1.setEnabled(false);
    // A tick after the end ends nothing more.
    m_ansage.getaktet(gezeigt(), lief && takt.laufEnde);
}

void TMainform::IGraphClick()
{
    // Laeuft stays true through a pause, and the timer alone tells paused from running. Without
    // this test a click could set Timer1 ticking with no run under way.
    if (!m_zustand.Laeuft)
        return;
    Timer1.setEnabled(!Timer1.enabled());
    if (Timer1.enabled())
        m_ansage.fortgesetzt();
    else
        m_ansage.angehalten(gezeigt());
}

void TMainform::ZentrierePanel()
{
    // Panel1 and IGraph share PGraph as parent, so IGraph's size serves for centring. In design
    // pixels this gives (593 - 246) / 2 = 173 from the top and (624 - 431) / 2 = 96 from the left.
    Panel1.setTop((IGraph.height() - Panel1.height()) / 2);
    Panel1.setLeft((IGraph.width() - Panel1.width()) / 2);
}

void TMainform::Timer2Timer()
{
    // The timer fires twice for the opening card: after 100 ms it shows and announces the card,
    // and 3000 ms later it slides the card out and stops itself.
    ZentrierePanel();
    Panel1.setVisible(true);
    // An interval of 100 marks the first event: the card stays three seconds.
    if (Timer2.interval() == 100) {
        Timer2.setInterval(3000);
        zeigeTitelkarte();
        return;
    }
    ZentrierePanel();
    const int start = (IGraph.height() - Panel1.height()) / 2;
    const int ende = IGraph.height();
    // At the last step the card's top is at the diagram's lower edge, so it has left the picture
    // before it is hidden. In design pixels it moves from 173 to 593.
    for (int y = start; y <= ende; ++y)
        Panel1.setTop(y);
    Panel1.setVisible(false);
    // The interval stays at 3000, so a later start from Info1Click goes straight to the slide
    // after three seconds.
    Timer2.setEnabled(false);
}

void TMainform::maximiert()
{
    // A slow window manager maximizes the window after the card's first
    // centring; the card, still showing, is centred in the maximized diagram.
    if (Panel1.visible() && Timer2.enabled() && Timer2.interval() == 3000)
        ZentrierePanel();
}

void TMainform::Info1Click()
{
    // The slide changes only the top, so only the top is put back.
    Panel1.setTop((IGraph.height() - Panel1.height()) / 2);
    Panel1.setVisible(true);
    Timer2.setEnabled(true);
    zeigeTitelkarte();
}

// The card's texts are read once, in their order on the card.
void TMainform::zeigeTitelkarte()
{
    QStringList texte;
    // Label5 stands between Label3 and Label4 on the card, hence the order. simplified() drops the
    // blanks that merely space out the captions.
    for (const platform::Label *label : {&LTitel, &Label1, &Label2, &Label3, &Label5, &Label4})
        texte << label->caption().simplified();
    platform::announce(hostWidget(), texte.join(QStringLiteral(" ")));
}

void TMainform::ndern1Click()
{
    // Only pauses: Laeuft stays, so a click on the diagram resumes the run.
    const bool lief = m_zustand.Laeuft && Timer1.enabled();
    Timer1.setEnabled(false);
    if (lief)
        m_ansage.angehalten(gezeigt());
    // The clearing covers the whole strip, so the canvas may grow to it first.
    IAutos.growCanvas();
    platform::Canvas &strip = IAutos.canvas();
    // Wipes the ruler as well; bereiteLaufVor draws it again once the values are confirmed.
    strip.rectangle(0, 0, IAutos.width(), IAutos.height());
    // The pointer is null until setzeDataForm is called; until then the click only pauses and
    // clears.
    if (m_dataForm)
        m_dataForm->zeigen();
}
