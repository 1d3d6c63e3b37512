// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of a run, and the space bar that pauses and
// resumes it.
#include "DataFixture.h"
#include "MainFixture.h"

#include "support/AccessibleEvents.h"
#include "support/WaitUntil.h"
#include "ui/Laufansage.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include <algorithm>
#include <limits>

namespace {

class RunAnnouncementTest : public MainFixture
{
protected:
    RunAnnouncementTest()
    {
        qApp->installEventFilter(&m_mithoerer);
        setzeEntwurfsgroesse();
    }
    ~RunAnnouncementTest() override { qApp->removeEventFilter(&m_mithoerer); }

    QString name(platform::Shape &marker)
    {
        return QAccessible::queryAccessibleInterface(marker.widget())->text(QAccessible::Name);
    }
    QString wert(platform::Shape &marker)
    {
        return QAccessible::queryAccessibleInterface(marker.widget())->text(QAccessible::Value);
    }

    testkit::Notifications m_mithoerer;
    QStringList &gesagt = m_mithoerer.said;

    void taste(int key, Qt::KeyboardModifiers mods = {}, bool wiederholt = false)
    {
        QWidget *ziel = QApplication::focusWidget() ? QApplication::focusWidget() : mainform.window();
        QKeyEvent press(QEvent::KeyPress, key, mods, key == Qt::Key_Space ? " " : QString(), wiederholt);
        QApplication::sendEvent(ziel, &press);
        QKeyEvent release(QEvent::KeyRelease, key, mods, key == Qt::Key_Space ? " " : QString(), wiederholt);
        QApplication::sendEvent(ziel, &release);
    }
};

} // namespace

TEST(Laufansage, TimeIsTicksTimesAFiftiethToATenth)
{
    const std::pair<std::int32_t, const char *> faelle[] = {
        {0, "0,0 s"},      {1, "0,1 s"},
        {2, "0,1 s"},      {3, "0,2 s"},
        {250, "12,5 s"},   {740, "37,0 s"},
        {1999, "100,0 s"}, {std::numeric_limits<std::int32_t>::max(), "107374182,4 s"}};
    for (const auto &[takt, text] : faelle)
        EXPECT_EQ(Laufansage::laufzeit(takt), text) << takt;
}

TEST(Laufansage, PlaceInWholeMetresOrBeyondAnEnd)
{
    const std::pair<Erweitert, const char *> faelle[] = {
        {Erweitert(std::int32_t{250}), "250 m"},
        {Erweitert(std::int32_t{0}), "0 m"},
        {Erweitert(std::int32_t{1000}), "1000 m"},
        {Erweitert(std::int32_t{2499}) * erweitertEinZehntel, "250 m"},
        {Erweitert(std::int32_t{9996}) * erweitertEinZehntel, "1000 m"},
        {Erweitert(std::int32_t{-1}) * erweitertEinTausendstel, "unterhalb der Strecke"},
        {Erweitert(std::int32_t{-400}), "unterhalb der Strecke"},
        {Erweitert(std::int32_t{10001}) * erweitertEinZehntel, "oberhalb der Strecke"},
    };
    for (const auto &[ort, text] : faelle)
        EXPECT_EQ(Laufansage::standort(ort), text);
}

// A whole run: started, the markers' places once a second, paused by the
// diagram and resumed by the space bar, ended.
TEST_F(RunAnnouncementTest, StartPausesResumeAndEndAreToldAndMarkersSayWhereTheyStand)
{
    EXPECT_EQ(name(mainform.Auto1), "Fahrzeug 1, rot");
    EXPECT_EQ(name(mainform.Auto2), "Fahrzeug 2, blau");
    setzeFahrzeug(1, gleichfoermig(100, 10, +1));
    setzeFahrzeug(2, gleichfoermig(900, 20, -1));
    setzeGezeigt(true, true);
    starte();
    EXPECT_EQ(gesagt, QStringList{"Lauf gestartet"});
    EXPECT_EQ(name(mainform.Auto1), "Fahrzeug 1, rot: 100 m");
    EXPECT_EQ(wert(mainform.Auto1), "100 m");
    EXPECT_EQ(name(mainform.Auto2), "Fahrzeug 2, blau: 900 m");

    takte(19); // not yet a second: the names stay
    EXPECT_EQ(name(mainform.Auto1), "Fahrzeug 1, rot: 100 m");
    takte(1);
    EXPECT_EQ(name(mainform.Auto1), "Fahrzeug 1, rot: 110 m");
    EXPECT_EQ(name(mainform.Auto2), "Fahrzeug 2, blau: 880 m");
    takte(4);

    mainform.IGraphClick();
    EXPECT_FALSE(mainform.Timer1.enabled());
    EXPECT_EQ(gesagt.last(), "Lauf angehalten bei 1,2 s");
    EXPECT_EQ(name(mainform.Auto1), "Fahrzeug 1, rot: 112 m");
    taste(Qt::Key_Space);
    EXPECT_TRUE(mainform.Timer1.enabled());
    EXPECT_EQ(gesagt.last(), "Lauf fortgesetzt");

    // Vehicle 2 leaves the track below after 45 s; vehicle 1 above after 90 s.
    takte(45 * 20 - 24 + 20);
    EXPECT_EQ(name(mainform.Auto2), "Fahrzeug 2, blau: unterhalb der Strecke");
    while (zustand.Laeuft && zustand.Takt < 10000)
        takte(1);
    EXPECT_FALSE(mainform.Timer1.enabled());
    EXPECT_EQ(gesagt.last(), "Lauf beendet nach " + Laufansage::laufzeit(zustand.Takt));
    EXPECT_EQ(name(mainform.Auto1), "Fahrzeug 1, rot: oberhalb der Strecke");
    EXPECT_EQ(gesagt.size(), 4);
}

// "Werte ändern" pauses a running run, and says so; the space bar resumes it.
TEST_F(RunAnnouncementTest, ChangingValuesPausesAndTheSpaceBarResumes)
{
    setzeFahrzeug(1, gleichfoermig(100, 10, +1));
    setzeGezeigt(true, false);
    starte();
    takte(250);
    mainform.ndern1Click();
    EXPECT_EQ(gesagt.filter("angehalten"), QStringList{"Lauf angehalten bei 12,5 s"});
    dialog.hide();
    mainform.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainform.window()));
    taste(Qt::Key_Space);
    EXPECT_TRUE(mainform.Timer1.enabled());
    EXPECT_EQ(gesagt.last(), "Lauf fortgesetzt");
    // Again while paused by nothing but the dialog: no second pause is told.
    gesagt.clear();
    mainform.ndern1Click();
    mainform.ndern1Click();
    EXPECT_EQ(gesagt.filter("angehalten"), QStringList{"Lauf angehalten bei 12,5 s"});
}

// Only a fresh press of the bare space bar counts; a held key repeats
// nothing, other keys and Shift+Space do nothing, and before a run it is
// a click on the diagram without a run: nothing.
TEST_F(RunAnnouncementTest, TheSpaceBarIsTheDiagramsClick)
{
    mainform.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainform.window()));
    taste(Qt::Key_Space);
    EXPECT_FALSE(zustand.Laeuft);
    EXPECT_TRUE(gesagt.isEmpty());

    setzeFahrzeug(1, gleichfoermig(100, 10, +1));
    setzeGezeigt(true, false);
    starte();
    struct Fall
    {
        const char *was;
        int key;
        Qt::KeyboardModifiers mods;
        bool wiederholt;
        bool laeuftDanach;
    };
    const Fall faelle[] = {
        {"space", Qt::Key_Space, {}, false, false},
        {"held space", Qt::Key_Space, {}, true, false},
        {"space again", Qt::Key_Space, {}, false, true},
        {"shift+space", Qt::Key_Space, Qt::ShiftModifier, false, true},
        {"another key", Qt::Key_A, {}, false, true},
    };
    for (const Fall &f : faelle) {
        taste(f.key, f.mods, f.wiederholt);
        EXPECT_EQ(mainform.Timer1.enabled(), f.laeuftDanach) << f.was;
    }
    EXPECT_EQ(zustand.Takt, 0);
}

// After the menu bar's keyboard use ends (Escape) it may keep the focus, with
// no item highlighted; the space bar then pauses as before.
TEST_F(RunAnnouncementTest, TheSpaceBarPausesWhenTheMenuBarKeepsTheFocusIdle)
{
    mainform.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainform.window()));
    setzeFahrzeug(1, gleichfoermig(100, 10, +1));
    setzeGezeigt(true, false);
    starte();
    QMenuBar *bar = mainform.MainMenu1.bar();
    bar->setFocus(Qt::ShortcutFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), bar);
    ASSERT_EQ(bar->activeAction(), nullptr);
    taste(Qt::Key_Space);
    EXPECT_FALSE(mainform.Timer1.enabled());
    taste(Qt::Key_Space);
    EXPECT_TRUE(mainform.Timer1.enabled());
}

namespace {

class DialogAnnouncementTest : public DataFixture
{
protected:
    DialogAnnouncementTest() { qApp->installEventFilter(&m_mithoerer); }
    ~DialogAnnouncementTest() override { qApp->removeEventFilter(&m_mithoerer); }

    testkit::Notifications m_mithoerer;
    QStringList &gesagt = m_mithoerer.said;
};

} // namespace

// Opening the dialog reads its header and the vehicle; choosing a vehicle
// reads it; the title card is read as it shows.
TEST_F(DialogAnnouncementTest, HeaderVehicleAndTitleCardAreRead)
{
    oeffnen();
    EXPECT_EQ(gesagt, QStringList{"Festlegung der Bewegungsgrößen: Daten von Fahrzeug 1:"});
    // The notification goes again, so that it is not read with the focus.
    const auto zeigtNotiz = [this] {
        const QList<QWidget *> kinder = dialog.window()->findChildren<QWidget *>();
        return std::any_of(kinder.begin(), kinder.end(), [](QWidget *w) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            return w->isVisible() && iface && iface->role() == QAccessible::Notification;
        });
    };
    EXPECT_TRUE(zeigtNotiz());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !zeigtNotiz(); }, 120000));
    waehle(dialog.DatenfrFahrzeug21);
    EXPECT_EQ(gesagt.last(), "Daten von Fahrzeug 2:");
    waehle(dialog.DatenfrFahrzeug11);
    EXPECT_EQ(gesagt.last(), "Daten von Fahrzeug 1:");
    mainform.Info1Click();
    EXPECT_EQ(
        gesagt.last(),
        "Korsimbra geschrieben von Olmvester Pirnhalde für die Schülerinnen und Schüler der KAP QE MUR");
    EXPECT_EQ(gesagt.size(), 4);
}

TEST(Laufansage, ValuesAreToldAsStored)
{
    const std::pair<TFahrzeugDaten, const char *> faelle[] = {
        {gleichfoermig(500, 10, +1),
         "gleichförmig, nach oben, Startpunkt 500 m, Anfangsgeschwindigkeit 10 m/s, Beschleunigung 0 m/s²"},
        {testkit::beschleunigt(2000, 0, 5, -1),
         "gleichmäßig beschleunigt, nach unten, Startpunkt 2000 m, "
         "Anfangsgeschwindigkeit 0 m/s, Beschleunigung 5 m/s²"},
        {TFahrzeugDaten{},
         "gleichförmig, ohne Richtung, Startpunkt 0 m, Anfangsgeschwindigkeit 0 m/s, "
         "Beschleunigung 0 m/s²"},
        {gleichfoermig(-50, -3, +1),
         "gleichförmig, nach oben, Startpunkt -50 m, Anfangsgeschwindigkeit -3 m/s, Beschleunigung 0 m/s²"},
    };
    for (const auto &[fahrzeug, text] : faelle)
        EXPECT_EQ(Laufansage::werte(fahrzeug).toStdString(), text);
}

// "fertig" tells that the values were taken, with those of each vehicle shown.
TEST_F(RunAnnouncementTest, FertigTellsTheValuesTakenForEachShownVehicle)
{
    mainform.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainform.window()));
    setzeFahrzeug(2, testkit::beschleunigt(900, 20, 2, -1));
    bestaetigeGleichfoermig(500, 10, 0);
    ASSERT_TRUE(testkit::waitUntil([this] { return !gesagt.isEmpty(); }));
    EXPECT_EQ(
        gesagt.last().toStdString(),
        "Werte übernommen. Fahrzeug 1, rot: gleichförmig, nach oben, Startpunkt 500 m, "
        "Anfangsgeschwindigkeit 10 m/s, Beschleunigung 0 m/s². Fahrzeug 2, blau: gleichmäßig "
        "beschleunigt, nach unten, Startpunkt 900 m, Anfangsgeschwindigkeit 20 m/s, Beschleunigung 2 m/s².");

    setzeGezeigt(false, true);
    bestaetigeGleichfoermig(500, 10, 0);
    ASSERT_TRUE(testkit::waitUntil([this] { return gesagt.size() == 2; }));
    EXPECT_TRUE(gesagt.last().startsWith("Werte übernommen. Fahrzeug 2, blau: gleichmäßig beschleunigt"));
    setzeGezeigt(false, false);
    bestaetigeGleichfoermig(500, 10, 0);
    ASSERT_TRUE(testkit::waitUntil([this] { return gesagt.size() == 3; }));
    EXPECT_EQ(gesagt.last(), "Werte übernommen. Kein Fahrzeug gewählt.");
}

// O tells where the markers stand, as they name themselves: before any
// values, after "fertig", during a run between the names' updates, paused,
// and after the end; only the bare key counts.
TEST_F(RunAnnouncementTest, TheKeyOTellsWhereTheMarkersStand)
{
    mainform.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainform.window()));
    const auto frage = [this] {
        gesagt.clear();
        taste(TMainform::OrtTaste);
        return gesagt.isEmpty() ? QString() : gesagt.last();
    };
    EXPECT_EQ(frage(), "Noch keine Werte festgelegt");

    setzeFahrzeug(2, gleichfoermig(900, 20, -1));
    bestaetigeGleichfoermig(100, 10, 0);
    ASSERT_TRUE(testkit::waitUntil([this] { return !gesagt.isEmpty(); }));
    EXPECT_EQ(frage(), "Fahrzeug 1, rot: 100 m; Fahrzeug 2, blau: 900 m");

    mainform.Start1Click();
    takte(30); // the names were last updated at tick 20
    EXPECT_EQ(frage(), "Fahrzeug 1, rot: 115 m; Fahrzeug 2, blau: 870 m");
    mainform.IGraphClick();
    EXPECT_EQ(frage(), "Fahrzeug 1, rot: 115 m; Fahrzeug 2, blau: 870 m");
    mainform.IGraphClick();
    while (zustand.Laeuft && zustand.Takt < 10000)
        takte(1);
    EXPECT_EQ(frage(), "Fahrzeug 1, rot: oberhalb der Strecke; Fahrzeug 2, blau: unterhalb der Strecke");

    gesagt.clear();
    taste(TMainform::OrtTaste, Qt::ShiftModifier);
    taste(TMainform::OrtTaste, Qt::ControlModifier);
    EXPECT_TRUE(gesagt.isEmpty());
}

// Pressed in the dialog, "fertig" is told once the main window is active
// again (or a second later), in full.
TEST_F(DialogAnnouncementTest, FertigIsToldInTheMainWindowAfterTheDialogCloses)
{
    oeffnen();
    tippe(dialog.ExNull, "250");
    gesagt.clear();
    QTest::keyClick(fokus(), Qt::Key_F, Qt::AltModifier);
    ASSERT_FALSE(dialog.window()->isVisible());
    ASSERT_TRUE(testkit::waitUntil([this] { return !gesagt.isEmpty(); }));
    EXPECT_EQ(gesagt.last().toStdString(),
              "Werte übernommen. Fahrzeug 1, rot: gleichförmig, nach oben, Startpunkt 250 m, "
              "Anfangsgeschwindigkeit 10 m/s, Beschleunigung 0 m/s². Fahrzeug 2, blau: gleichförmig, ohne "
              "Richtung, Startpunkt 0 m, Anfangsgeschwindigkeit 0 m/s, Beschleunigung 0 m/s².");
}
