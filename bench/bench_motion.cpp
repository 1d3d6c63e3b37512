// SPDX-License-Identifier: GPL-3.0-or-later
#include "motion/Bewegung.h"
#include "motion/Skalen.h"

#include <cstdint>
#include <limits>
#include <type_traits>

#include <benchmark/benchmark.h>

namespace {

constexpr std::int32_t hoeheEntwurf = 593;

// One timer tick with both vehicles shown. The clock is set back every 600
// ticks (30 s), so the times stay those of a run that is being watched.
void taktBeideFahrzeuge(benchmark::State &state, TFahrzeugDaten eins, TFahrzeugDaten zwei)
{
    Zustand zustand;
    zustand.Fahrzeug[1] = eins;
    zustand.Fahrzeug[2] = zwei;
    zustand.Laeuft = true;
    state.SetLabel(std::is_same_v<Erweitert, long double> ? "long double" : "software extended");
    for (auto _ : state) {
        if (zustand.Takt == 600) {
            zustand.Zeit = 0;
            zustand.Takt = 0;
        }
        TaktErgebnis ergebnis = Takten(zustand, {true, true}, hoeheEntwurf);
        benchmark::DoNotOptimize(ergebnis);
    }
}

void BM_TaktTypisch(benchmark::State &state)
{
    taktBeideFahrzeuge(state, TFahrzeugDaten{100, 10, 0, 1, false}, TFahrzeugDaten{900, 5, 2, -1, true});
}
BENCHMARK(BM_TaktTypisch);

void BM_TaktExtrem(benchmark::State &state)
{
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    taktBeideFahrzeuge(state, TFahrzeugDaten{max, max, max, max, true},
                       TFahrzeugDaten{-max, -max, -max, -max, true});
}
BENCHMARK(BM_TaktExtrem);

} // namespace

BENCHMARK_MAIN();
