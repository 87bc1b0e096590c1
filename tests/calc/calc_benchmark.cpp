// Calculations per second of a sweep of the sample designs: in this process alone, and spread
// over one worker process per core.
#include "calcrun.h"
#include "sample_designs.h"
#include "steamtable.h"

#include <benchmark/benchmark.h>

#include <iterator>
#include <thread>

namespace {

std::vector<CalcJob> SweepJobs() {
    static std::vector<const LocoRecord *> designs;
    if (designs.empty()) {
        for (const LocoRecord &design : SAMPLE_DESIGNS) {
            designs.push_back(&design);
        }
    }
    CalcOptions options;
    std::string error;
    ParseCalcOptions({"--coal", "1.5", "--depth", "6", "--sweep", "loading=5:150:0.05"}, options,
                     error);
    return MakeCalcJobs(designs, options);
}

void BM_SweepCalculations(benchmark::State &state) {
    if (!LoadSteamTable(KORVEL_STEAM_FILE)) {
        state.SkipWithError("no steam table");
        return;
    }
    const std::vector<CalcJob> jobs = SweepJobs();
    const unsigned workers = static_cast<unsigned>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(RunCalcJobs(jobs, workers));
    }
    state.counters["calculations/s"] = benchmark::Counter(
        static_cast<double>(jobs.size()) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

BENCHMARK(BM_SweepCalculations)
    ->ArgName("workers")
    ->Arg(1)
    ->Arg(static_cast<int64_t>(std::max(1u, std::thread::hardware_concurrency())))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
