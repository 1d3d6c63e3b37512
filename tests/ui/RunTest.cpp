// SPDX-License-Identifier: GPL-3.0-or-later
// The animation run: Start, the tick, pause and resume by a click on the
// diagram, vehicles switched during a run, and runs resumed after a confirm.
#include "support/WaitUntil.h"
#include "MainFixture.h"

#include <string>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMessageBox>
#include <QStyleHints>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "motion/Skalen.h"
#include "platform/Canvas.h"
#include "platform/Colors.h"
#include "platform/RadioGroup.h"
#include "platform/SpinEdit.h"
#include "support/BoxCloser.h"
#include "support/Zahlen.h"

namespace {

using platform::colors::blue;
using platform::colors::red;

using RunTest = MainFixture;

// Each test sets the picture to its design size, gives the vehicles records, presses Start and
// then mostly calls the timer handler itself, so the outcome depends on tick counts and not on
// real time. The checks follow one chain: a tick raises Takt and Zeit, a shown vehicle gets a new
// Ort, its marker moves to that row, and LetzteY keeps the row plus 5 as the start of the next
// segment. Tick n paints from column 29 + n towards 30 + n, which is where the column numbers in
// the checks come from. Only two tests let the event loop run for a while.
TEST_F(RunTest, WorkedRunMovesTheMarkerAndDrawsOneColumnPerTick)
{
    setzeEntwurfsgroesse();
    setzeFahrzeug(1, gleichfoermig(100, 10, +1));
    setzeGezeigt(true, false);
    starte();
    EXPECT_EQ(mainform.Auto1.top(), 504);
    EXPECT_EQ(zustand.LetzteY[1], 509);
    EXPECT_TRUE(mainform.Auto1.visible());
    EXPECT_FALSE(mainform.Auto2.visible());
    EXPECT_EQ(mainform.Timer1.interval(), 50);

    // A tick is 0.05 s, so vehicle 1 stands at 100 + 0.5·n m. At 0.543 rows per metre up from row
    // 558, tick 4 (102 m) gives 502.614, rounded to 503, and tick 5 (102.5 m) gives 502.3425,
    // rounded to 502.
    constexpr int zeilen[] = {503, 503, 503, 503, 502};
    int vorher = 509;
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        mainform.Timer1Timer();
        const int zeile = zeilen[n - 1];
        EXPECT_EQ(zustand.Takt, n);
        EXPECT_EQ(mainform.Auto1.top(), zeile);
        EXPECT_EQ(zustand.LetzteY[1], zeile + 5);
        // The segment's start point is painted; its end point waits for the next tick.
        EXPECT_EQ(graphPixel(29 + n, vorher), red);
        // The end point is the start of the next segment. Were it painted now, the count of red
        // pixels below would be 6 after five ticks instead of 5.
        EXPECT_NE(graphPixel(30 + n, zeile + 5), red);
        vorher = zeile + 5;
    }
    EXPECT_EQ(zaehle(red), 5);
    EXPECT_EQ(zaehle(blue), 0);
    EXPECT_EQ(zustand.Ort[2], Erweitert(0));
    EXPECT_TRUE(mainform.Timer1.enabled());
}

// One run of StopTest: vehicle 1 is always shown, vehicle 2 only if zeigeZwei is set, and endTakt
// names the tick at which the timer must stop.
struct StopFall
{
    const char *name;
    TFahrzeugDaten eins, zwei;
    bool zeigeZwei;
    Erweitert ortZweiVorher; // left by an earlier run; Start does not touch it
    int endTakt;             // 0: the run goes on
};

class StopTest : public MainFixture, public ::testing::WithParamInterface<StopFall>
{
};

// The run ends only when both stored positions are off the track, whether or not both vehicles are
// shown. Forty ticks are enough to pass the latest expected end, tick 15, and to show that the run
// with endTakt 0 goes on.
TEST_P(StopTest, RunEndsAtTheTickThatStillDraws)
{
    const StopFall &f = GetParam();
    setzeEntwurfsgroesse();
    setzeFahrzeug(1, f.eins);
    setzeFahrzeug(2, f.zwei);
    setzeGezeigt(true, f.zeigeZwei);
    // Set before Start, because the point of the unshown cases is that this value survives Start
    // and is still weighed when the first tick decides whether to stop.
    zustand.Ort[2] = f.ortZweiVorher;
    starte();
    for (int n = 1; n <= 40; ++n) {
        SCOPED_TRACE(n);
        // The rows are read before the tick, since the tick overwrites LetzteY with the end of the
        // segment, while the painted pixel is at its start.
        const int vorEins = zustand.LetzteY[1];
        const int vorZwei = zustand.LetzteY[2];
        mainform.Timer1Timer();
        const bool ende = n == f.endTakt;
        // The timer and Laeuft must change together at the final tick. A pause differs: it stops
        // the timer but leaves Laeuft set.
        ASSERT_EQ(mainform.Timer1.enabled(), !ende);
        ASSERT_EQ(zustand.Laeuft, !ende);
        // A start row outside 0 to 592 has no pixel to look at. The check comes after the stop
        // check but before the break, so the final tick must have drawn as well.
        if (vorEins >= 0 && vorEins < 593) {
            EXPECT_EQ(graphPixel(29 + n, vorEins), red);
        }
        if (f.zeigeZwei && vorZwei >= 0 && vorZwei < 593) {
            EXPECT_EQ(graphPixel(29 + n, vorZwei), blue);
        }
        if (ende)
            break;
    }
    if (f.endTakt == 0)
        return;
    // A click after the run ended by itself does nothing.
    mainform.IGraphClick();
    EXPECT_FALSE(mainform.Timer1.enabled());
}

// Vehicle 1 is at 1000.5 m after the first tick and so off the track at once, yet that alone stops
// nothing. Vehicle 2 is still at 0.1 m at tick 14 and at −0.25 m at tick 15, which ends the run.
// The other two records differ only in the stored position of the unshown vehicle: 0 m counts as
// on the track, −1 m as off it.
INSTANTIATE_TEST_SUITE_P(
    Runs, StopTest,
    ::testing::Values(
        // Vehicle 1 leaves at once; vehicle 2 at 5 − 0.35·n m, first below 0 at tick 15.
        StopFall{"BothLeave", gleichfoermig(1000, 10, +1), gleichfoermig(5, 7, -1), true, 0, 15},
        // Vehicle 2 never computed keeps its stored 0 m, which lies on the track.
        StopFall{"UnshownVehicleOnTrack", gleichfoermig(1000, 10, +1), gleichfoermig(5, 7, -1), false, 0, 0},
        // A position off the track left by an earlier run counts too.
        StopFall{"UnshownVehicleLeftEarlier", gleichfoermig(1000, 10, +1), gleichfoermig(5, 7, -1), false, -1,
                 1}),
    [](const auto &info) { return std::string(info.param.name); });

// A click acts as a switch only while Laeuft is set. Before Start it must change nothing. During a
// run it stops the timer and keeps time, tick count and last row, so that the next click can go on
// from them.
TEST_F(RunTest, ClickOnTheDiagramPausesAndResumesOnlyWhileARunLasts)
{
    setzeEntwurfsgroesse();
    const auto klick = [this] {
        QTest::mouseClick(mainform.IGraph.widget(), Qt::LeftButton, {}, QPoint(200, 200));
    };
    klick();
    EXPECT_FALSE(mainform.Timer1.enabled());
    EXPECT_FALSE(zustand.Laeuft);

    setzeFahrzeug(1, gleichfoermig(100, 10, +1));
    setzeGezeigt(true, false);
    starte();
    takte(3);
    const Erweitert zeit = zustand.Zeit;
    const int letzte = zustand.LetzteY[1];
    klick();
    EXPECT_FALSE(mainform.Timer1.enabled());
    EXPECT_TRUE(zustand.Laeuft);
    EXPECT_EQ(zustand.Zeit, zeit);
    EXPECT_EQ(zustand.Takt, 3);
    EXPECT_EQ(zustand.LetzteY[1], letzte);

    klick();
    EXPECT_TRUE(mainform.Timer1.enabled());
    EXPECT_EQ(mainform.Timer1.interval(), 50);
    mainform.Timer1Timer();
    EXPECT_EQ(zustand.Takt, 4);
    // Tick 4 starts in column 33 at the row kept through the pause, so the trace goes on without a
    // gap or a skipped column.
    EXPECT_EQ(graphPixel(33, letzte), red);
}

// A double click delivers more than one press and release. If each of them switched the run, it
// would pause and resume at once, and the timer would look untouched.
TEST_F(RunTest, DoubleClickOnTheDiagramPausesOnceAndResumesOnce)
{
    setzeEntwurfsgroesse();
    setzeFahrzeug(1, gleichfoermig(100, 10, +1));
    setzeGezeigt(true, false);
    starte();
    // Through the window, as the window system delivers it, beside the title card.
    QWindow *fenster = mainform.window()->windowHandle();
    // The events are sent to the window and not to the diagram widget, so the point has to be
    // converted to window coordinates.
    const QPoint stelle = mainform.IGraph.widget()->mapTo(mainform.window(), QPoint(60, 60));
    const auto doppelklick = [&] { QTest::mouseDClick(fenster, Qt::LeftButton, {}, stelle); };
    doppelklick();
    EXPECT_FALSE(mainform.Timer1.enabled()) << "paused";
    // Waiting longer than the double-click interval keeps the second double click from being
    // joined to the first. The run is paused meanwhile, so the wait adds no ticks.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    doppelklick();
    EXPECT_TRUE(mainform.Timer1.enabled()) << "resumed";
    QTest::mouseDClick(fenster, Qt::RightButton, {}, stelle);
    EXPECT_TRUE(mainform.Timer1.enabled()) << "the right button does not click";
}

TEST_F(RunTest, StartWithoutVehicleWipesAndWarnsWhileTheRunTicksOn)
{
    setzeEntwurfsgroesse();
    setzeFahrzeug(1, gleichfoermig(100, 10, +1));
    setzeGezeigt(true, false);
    mainform.Start1Click();
    // Here the real timer drives the run, because the box further down needs ticks that arrive
    // through the event loop. Red pixels must exist before the second Start, or the check that it
    // wiped them would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return zustand.Takt >= 3; }, testkit::patienceMs));
    ASSERT_GT(zaehle(red), 0);

    // Vehicle 2 was never shown, so taking the check mark off vehicle 1 leaves none chosen. The
    // values saved next are those that must not change while the run ticks on without a vehicle.
    mainform.Fahrzeug11Click();
    const Erweitert ort = zustand.Ort[1];
    const int letzte = zustand.LetzteY[1];
    const int marker = mainform.Auto1.top();

    // The box is closed with Enter once the run has ticked three times beneath it.
    int taktBeimOeffnen = -1;
    int taktBeimSchliessen = -1;
    // The first function closes the box, the second says when it may. On its first call the second
    // notes the current tick and then holds back until three more have passed, which can only
    // happen if the timer keeps firing beneath the open box.
    testkit::BoxCloser schliesser(
        [&](QMessageBox *box) {
            taktBeimSchliessen = zustand.Takt;
            QTest::keyClick(box, Qt::Key_Return);
        },
        [&] {
            if (taktBeimOeffnen < 0)
                taktBeimOeffnen = zustand.Takt;
            return zustand.Takt >= taktBeimOeffnen + 3;
        });
    mainform.Start1Click();

    EXPECT_EQ(schliesser.seen().caption, "Warnung");
    EXPECT_EQ(schliesser.text(), "Sie haben kein Fahrzeug gewählt");
    EXPECT_FALSE(schliesser.gaveUpWaiting());
    EXPECT_GE(taktBeimSchliessen, taktBeimOeffnen + 3);
    EXPECT_TRUE(zustand.Laeuft);
    EXPECT_TRUE(mainform.Timer1.enabled());
    // Wiped, and nothing computed or drawn since.
    EXPECT_EQ(zaehle(red), 0);
    EXPECT_EQ(zustand.Ort[1], ort);
    EXPECT_EQ(zustand.LetzteY[1], letzte);
    EXPECT_EQ(mainform.Auto1.top(), marker);

    // No event loop runs from here on, so the next tick is the test's own.
    const int takt = zustand.Takt;
    // With vehicle 1 shown again, the next tick has the number takt + 1 and so starts in column 29
    // + takt + 1. It starts from the row kept since the vehicle was hidden, and the columns before
    // it stay free of red.
    mainform.Fahrzeug11Click();
    mainform.Timer1Timer();
    EXPECT_EQ(graphPixel(takt + 30, letzte), red);
    EXPECT_TRUE(spalteOhne(0, takt + 29, red));
}

// Hiding a vehicle freezes its marker, position and last row, but the run's time goes on. Ticks 4
// to 6 would start in columns 33 to 35, so red must be missing there while blue is not.
TEST_F(RunTest, UncheckedVehicleLeavesAGapAndItsMarkerWhereItStood)
{
    setzeEntwurfsgroesse();
    setzeFahrzeug(1, gleichfoermig(100, 10, +1));
    setzeFahrzeug(2, gleichfoermig(900, 10, -1));
    setzeGezeigt(true, true);
    starte();
    takte(3);
    const int marker = mainform.Auto1.top();
    const int letzte = zustand.LetzteY[1];
    const Erweitert ort = zustand.Ort[1];

    mainform.Fahrzeug11Click();
    takte(3);
    EXPECT_EQ(mainform.Auto1.top(), marker);
    EXPECT_TRUE(mainform.Auto1.visible());
    EXPECT_EQ(zustand.Ort[1], ort);
    EXPECT_EQ(zustand.LetzteY[1], letzte);
    EXPECT_FALSE(spalteOhne(33, 35, blue));

    mainform.Fahrzeug11Click();
    mainform.Timer1Timer();
    EXPECT_TRUE(spalteOhne(33, 35, red));
    // Tick 7 joins the frozen row to the position for the present time, so the gap is followed by
    // a segment from the old row and not from the missed ones.
    EXPECT_EQ(graphPixel(36, letzte), red);
    EXPECT_NE(zustand.Ort[1], ort);
}

// Start places the markers of both vehicles and notes their rows, but the check marks at that
// moment decide which marker is visible. Checking vehicle 2 later gives it a trace and moves its
// marker without making it visible.
TEST_F(RunTest, MarkerHiddenAtStartStaysHiddenThoughItsVehicleIsTraced)
{
    setzeEntwurfsgroesse();
    setzeFahrzeug(1, gleichfoermig(100, 10, +1));
    setzeFahrzeug(2, gleichfoermig(900, 100, -1));
    setzeGezeigt(true, false);
    starte();
    const int startZwei = mainform.Auto2.top();
    EXPECT_EQ(zustand.LetzteY[2], startZwei + 5);
    takte(2);
    EXPECT_EQ(mainform.Auto2.top(), startZwei);

    // The hidden ticks count towards the time: the third tick of the run is the first for vehicle
    // 2, yet it is computed at 0.15 s. 900 m lies in row 69 and 885 m in row 77, so the marker has
    // to move.
    mainform.Fahrzeug21Click();
    mainform.Timer1Timer();
    EXPECT_FALSE(mainform.Auto2.visible());
    // 900 − 100·0.15 m = 885 m.
    EXPECT_EQ(mainform.Auto2.top(), MeterZuZeile(593, 885));
    EXPECT_NE(mainform.Auto2.top(), startZwei);
    EXPECT_EQ(graphPixel(32, startZwei + 5), blue);
    EXPECT_TRUE(spalteOhne(0, 31, blue));
}

TEST_F(RunTest, RunPausedForNewValuesResumesFromItsOldTime)
{
    setzeEntwurfsgroesse();
    setzeFahrzeug(1, gleichfoermig(100, 10, +1));
    setzeGezeigt(true, false);
    starte();
    takte(10);
    const int letzte = zustand.LetzteY[1];
    ASSERT_EQ(letzte, 506); // 105 m: row 500.985

    mainform.ndern1.click();
    EXPECT_FALSE(mainform.Timer1.enabled());
    EXPECT_TRUE(zustand.Laeuft);
    ASSERT_TRUE(dialog.visible());

    ASSERT_EQ(zustand.AktFahrzeug, 1);
    // The last argument is the index of the direction, and 1 means downwards. The confirm moves
    // the marker to the new start point and wipes the picture, but leaves the timer stopped until
    // the click on the diagram.
    bestaetigeGleichfoermig(400, 20, 1);
    ASSERT_FALSE(dialog.visible());
    EXPECT_EQ(mainform.Auto1.top(), 341); // 400 m: row 340.8
    EXPECT_EQ(zaehle(red), 0);
    EXPECT_FALSE(mainform.Timer1.enabled());

    mainform.IGraphClick();
    ASSERT_TRUE(mainform.Timer1.enabled());
    mainform.Timer1Timer();
    EXPECT_EQ(zustand.Takt, 11);
    // The new record at the old time: 400 − 20·0.55 m = 389 m, row 346.773.
    EXPECT_NEAR(alsDouble(zustand.Ort[1]), 389.0, 1e-9);
    EXPECT_EQ(mainform.Auto1.top(), 347);
    // Time, tick count and last row outlive the confirm. The first segment therefore runs from the
    // old row 506 in column 40 to the new row 352 in column 41 and paints 506 − 352 = 154 pixels.
    EXPECT_EQ(graphPixel(40, letzte), red);
    EXPECT_NE(graphPixel(41, 352), red);
    // A steep segment paints one pixel per row, its end point excepted.
    EXPECT_EQ(zaehle(red), letzte - 352);
}

// The picture is 624 columns wide. Tick 594 starts in column 29 + 594 = 623, the last one, and
// later segments lie to the right of it. They must neither change the picture nor enlarge it,
// while the marker keeps moving: 700 ticks are 35 s, which puts the vehicle at 535 m.
TEST_F(RunTest, TraceLeavesThePictureAfter594TicksAndTheRunGoesOn)
{
    setzeEntwurfsgroesse();
    setzeFahrzeug(1, gleichfoermig(500, 1, +1));
    setzeGezeigt(true, false);
    starte();
    takte(593);
    const int letzte = zustand.LetzteY[1];
    mainform.Timer1Timer();
    EXPECT_EQ(graphPixel(623, letzte), red);
    const QImage bild = mainform.IGraph.canvas().image().copy();

    takte(106);
    EXPECT_EQ(zustand.Takt, 700);
    EXPECT_TRUE(mainform.Timer1.enabled());
    EXPECT_TRUE(zustand.Laeuft);
    EXPECT_EQ(mainform.IGraph.canvas().size(), QSize(624, 593));
    EXPECT_TRUE(mainform.IGraph.canvas().image() == bild);
    EXPECT_EQ(mainform.Auto1.top(), MeterZuZeile(593, 535));
}

// Pairs a menu item with its handler through pointers to members, so that one test body serves
// both vehicles.
struct Wahl
{
    const char *name;
    platform::MenuItem TMainform::*item;
    void (TMainform::*handler)();
};

class FahrzeugwahlTest : public MainFixture, public ::testing::WithParamInterface<Wahl>
{
};

TEST_P(FahrzeugwahlTest, OnlyInvertsTheCheckMark)
{
    platform::MenuItem &item = mainform.*GetParam().item;
    setzeEntwurfsgroesse();
    setzeFahrzeug(1, gleichfoermig(100, 10, +1));
    setzeFahrzeug(2, gleichfoermig(900, 10, -1));
    starte();
    takte(2);
    // A copy and not a reference, since the comparison is with the state as it was before the
    // check mark changed.
    const Zustand vorher = zustand;
    const auto unveraendert = [&] {
        EXPECT_EQ(zustand.Takt, vorher.Takt);
        EXPECT_EQ(zustand.Zeit, vorher.Zeit);
        for (int k : {1, 2}) {
            EXPECT_EQ(zustand.Ort[k], vorher.Ort[k]);
            EXPECT_EQ(zustand.LetzteY[k], vorher.LetzteY[k]);
        }
        EXPECT_TRUE(mainform.Auto1.visible());
        EXPECT_TRUE(mainform.Auto2.visible());
        EXPECT_TRUE(mainform.Timer1.enabled());
    };

    ASSERT_TRUE(item.checked());
    (mainform.*GetParam().handler)();
    EXPECT_FALSE(item.checked());
    unveraendert();
    // Chosen from the menu it inverts once, not again by Qt's own toggle.
    item.click();
    EXPECT_TRUE(item.checked());
    // The item and the Qt action behind it each report a check state. Both are read, so that a
    // click that left them apart would be noticed.
    EXPECT_TRUE(item.action()->isChecked());
    unveraendert();
}

INSTANTIATE_TEST_SUITE_P(
    Menu, FahrzeugwahlTest,
    ::testing::Values(Wahl{"Fahrzeug1", &TMainform::Fahrzeug11, &TMainform::Fahrzeug11Click},
                      Wahl{"Fahrzeug2", &TMainform::Fahrzeug21, &TMainform::Fahrzeug21Click}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
