// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Canvas.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <QGuiApplication>
#include <QRect>

#include <benchmark/benchmark.h>

#include "platform/Colors.h"

// Counts every allocation of the process, so the benchmarks can show that a
// trace segment allocates nothing.
namespace {
std::atomic<long> g_allocations{0};
}

void *operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void *p) noexcept
{
    std::free(p);
}
void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

using platform::Canvas;

constexpr int DiagramWidth = 1920;
constexpr int DiagramHeight = 1080;

// A view would repaint the touched rectangle; here it is only kept.
struct ChangedSink
{
    QRect last;
};

void reportAllocations(benchmark::State &state, long before)
{
    state.counters["allocs/iter"] =
        benchmark::Counter(double(g_allocations.load() - before), benchmark::Counter::kAvgIterations);
}

// One timer tick's segment of a trace: from the previous column to the next,
// a few rows apart, as the animation draws it 20 times a second.
void BM_TraceSegment(benchmark::State &state)
{
    Canvas canvas(QSize(DiagramWidth, DiagramHeight));
    ChangedSink sink;
    canvas.setChangedHandler([&sink](const QRect &r) { sink.last = r; });
    const int rise = int(state.range(0));
    int x = 30;
    int y = 900;
    const long before = g_allocations.load();
    for (auto _ : state) {
        canvas.setPenColor(QColor(platform::colors::red));
        canvas.moveTo(x, y);
        canvas.lineTo(x + 1, y - rise);
        if (++x == DiagramWidth - 1) {
            x = 30;
            y = 900;
        }
        y = y - rise < 0 ? 900 : y - rise;
        benchmark::DoNotOptimize(sink.last);
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_TraceSegment)->Arg(3)->Arg(40);

// A vehicle far off the track: the segment runs from a visible row to row
// 2·10⁹ and costs what its visible pixels cost.
void BM_TraceSegmentToFarRow(benchmark::State &state)
{
    Canvas canvas(QSize(DiagramWidth, DiagramHeight));
    ChangedSink sink;
    canvas.setChangedHandler([&sink](const QRect &r) { sink.last = r; });
    int x = 30;
    const long before = g_allocations.load();
    for (auto _ : state) {
        canvas.moveTo(x, 500);
        canvas.lineTo(x + 1, 2'000'000'000);
        if (++x == DiagramWidth - 1)
            x = 30;
        benchmark::DoNotOptimize(sink.last);
    }
    reportAllocations(state, before);
}
BENCHMARK(BM_TraceSegmentToFarRow);

// Wiping the whole diagram, as every confirm and Start does first.
void BM_ClearFullHd(benchmark::State &state)
{
    Canvas canvas(QSize(DiagramWidth, DiagramHeight));
    canvas.setPenColor(QColor(platform::colors::white));
    const long before = g_allocations.load();
    for (auto _ : state) {
        canvas.rectangle(0, 0, DiagramWidth, DiagramHeight);
        benchmark::DoNotOptimize(canvas.image().constBits());
    }
    reportAllocations(state, before);
    state.SetBytesProcessed(state.iterations() * std::int64_t(DiagramWidth) * DiagramHeight * 4);
}
BENCHMARK(BM_ClearFullHd)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The canvas takes its default font and colours from the application.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
