// SPDX-License-Identifier: GPL-3.0-or-later
// One animation tick with both vehicles shown, the repaint of what it changed
// included, and the program's CPU load during a real 30-second run.
#include <sys/resource.h>

#include <chrono>
#include <memory>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMainWindow>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

#include "motion/Zustand.h"
#include "platform/Application.h"
#include "ui/Fenster.h"

namespace {

// Counts the paint events a widget receives, to show the repaint is real.
class Maler final : public QObject
{
public:
    explicit Maler(QWidget *w) : m_widget(w) { w->installEventFilter(this); }
    ~Maler() override { m_widget->removeEventFilter(this); }
    long long anzahl = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        anzahl += event->type() == QEvent::Paint;
        return false;
    }

private:
    QWidget *m_widget;
};

// The main window as at start-up, with two vehicles that cross the whole track
// in about 500 ticks, so the markers move a row or so at every tick.
class Programm
{
public:
    Programm()
    {
        mainform.Timer2.setEnabled(false);
        mainform.Panel1.setVisible(false);
        zustand.Fahrzeug[1] = {0, 40, 0, +1, false};
        zustand.Fahrzeug[2] = {1000, 40, 0, -1, false};
        // Only an exposed window paints.
        QWindow *fenster = mainform.window()->windowHandle();
        const auto bis = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!(fenster && fenster->isExposed()) && std::chrono::steady_clock::now() < bis) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            fenster = mainform.window()->windowHandle();
        }
    }

    Zustand zustand;
    Fenster fenster = erzeugeFenster(zustand);
    TMainform &mainform = *fenster.Mainform;
};

std::unique_ptr<Programm> g_programm;

void flush()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void BM_Timer1Timer(benchmark::State &state)
{
    // Argument 0 leaves the repaint out, for comparison only.
    const bool mitRepaint = state.range(0) != 0;
    Programm &p = *g_programm;
    const auto starte = [&p] {
        p.mainform.Start1Click();
        // The benchmark ticks; the clock must not add ticks of its own.
        p.mainform.Timer1.setEnabled(false);
        flush();
    };
    starte();
    Maler graph(p.mainform.IGraph.widget());
    Maler auto1(p.mainform.Auto1.widget());
    Maler auto2(p.mainform.Auto2.widget());
    long long takte = 0;
    for (auto _ : state) {
        // Before the trace leaves the picture or the vehicles the track.
        if (p.zustand.Takt == 480) {
            state.PauseTiming();
            starte();
            state.ResumeTiming();
        }
        p.mainform.Timer1Timer();
        // The update requests the tick posted: the dirty rectangles are painted.
        if (mitRepaint)
            QCoreApplication::sendPostedEvents();
        ++takte;
    }
    const double n = static_cast<double>(takte);
    state.counters["graphPaints/tick"] = static_cast<double>(graph.anzahl) / n;
    state.counters["markerPaints/tick"] = static_cast<double>(auto1.anzahl + auto2.anzahl) / n;
}
BENCHMARK(BM_Timer1Timer)->ArgName("repaint")->Arg(1)->Arg(0);

double cpuSekunden()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    const auto sek = [](const timeval &t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return sek(r.ru_utime) + sek(r.ru_stime);
}

// A run on the real 50-ms timer for 30 s: CPU time per wall second.
void BM_RealRun30s(benchmark::State &state)
{
    Programm &p = *g_programm;
    for (auto _ : state) {
        p.zustand.Fahrzeug[1] = {0, 30, 0, +1, false};
        p.zustand.Fahrzeug[2] = {1000, 30, 0, -1, false};
        p.mainform.Start1Click();
        const double cpu0 = cpuSekunden();
        const auto wand0 = std::chrono::steady_clock::now();
        QEventLoop loop;
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        loop.exec();
        const double wand = std::chrono::duration<double>(std::chrono::steady_clock::now() - wand0).count();
        const double cpu = cpuSekunden() - cpu0;
        state.counters["cpu_s/wall_s"] = cpu / wand;
        state.counters["ticks"] = p.zustand.Takt;
        p.mainform.Timer1.setEnabled(false);
    }
}
BENCHMARK(BM_RealRun30s)->Iterations(1)->Repetitions(1)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    g_programm = std::make_unique<Programm>();
    benchmark::RunSpecifiedBenchmarks();
    g_programm.reset();
    benchmark::Shutdown();
    return 0;
}
