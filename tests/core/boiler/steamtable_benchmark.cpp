// The cost of a steam table lookup by pressure, whose scan grows with the pressure, and of
// computing the whole table.
#include <benchmark/benchmark.h>

#include "saturationtable.h"
#include "steamtable.h"

namespace {

void BM_LookupByPressure(benchmark::State &state) {
    if (LoadSteamTable(KORVEL_STEAM_FILE) != 1) {
        state.SkipWithError("cannot load the shipped steam table");
        return;
    }
    const double p = static_cast<double>(state.range(0)) / 1000;  // MPa
    double values[STEAM_TABLE_COLUMNS];
    double index;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LookupSteam('P', p, values, &index));
        benchmark::DoNotOptimize(values);
    }
}
// 0.1, 1.6 and 21.9 MPa: about 100, 200 and 373 deg C.
BENCHMARK(BM_LookupByPressure)->Arg(100)->Arg(1600)->Arg(21900);

void BM_ComputeSteamTable(benchmark::State &state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ComputeSteamTable());
    }
}
BENCHMARK(BM_ComputeSteamTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
