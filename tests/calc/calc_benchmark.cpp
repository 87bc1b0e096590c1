// Calculations per second of korvel-calc's sweep of the sample designs, as CSV, on one worker and
// on every core, the speed-up between them and the peak memory: the eight samples, and the
// samples five times over. The speed-up is taken from runs on one worker and on every core in
// turn, as this machine's speed for one thread drifts by a third from minute to minute; and the
// speed-up of a coarser sweep by the superheater model, whose calculations take some hundred
// times as long.
#include "calcoutput.h"
#include "calcrun.h"
#include "sample_designs.h"
#include "steamtable.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <thread>

namespace {

constexpr double KIB_PER_MIB = 1024;

std::vector<const LocoRecord *> Designs(size_t count) {
    std::vector<const LocoRecord *> designs;
    for (size_t i = 0; i < count; ++i) {
        designs.push_back(&SAMPLE_DESIGNS[i % std::size(SAMPLE_DESIGNS)]);
    }
    return designs;
}

// The CPU time this process has used, s.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval &t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double PeakMiB(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_maxrss) / KIB_PER_MIB;
}

// The README's kind of sweep, as CSV, of the given designs; its output counts the bytes.
struct Sweep {
    explicit Sweep(int64_t designCount, bool superheater = false)
        : designs(Designs(static_cast<size_t>(designCount))),
          options(superheater ? SuperheaterOptions() : SweepOptions()),
          jobs(designs, options) {
        output.format = [](const std::vector<DesignResult> &results, size_t) {
            return FormatCsvRows(results, FIRING_LOADING);
        };
        output.write = [this](const std::string &text) {
            bytes += text.size();
            return true;
        };
    }

    static CalcOptions SweepOptions() {
        CalcOptions options;
        std::string error;
        ParseCalcOptions(
            {"--coal", "1.5", "--depth", "6", "--sweep", "loading=5:150:0.015", "--csv"}, options,
            error);
        return options;
    }

    static CalcOptions SuperheaterOptions() {
        CalcOptions options;
        std::string error;
        ParseCalcOptions({"--coal", "1.5", "--depth", "6", "--sweep", "loading=5:150:0.5",
                          "--boiler", "superheater", "--csv"},
                         options, error);
        return options;
    }

    // The run's wall time, s.
    double Run(unsigned workers) {
        bytes = FormatCsvHeading(FIRING_LOADING).size();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(RunCalcJobs(jobs, workers, output));
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    std::vector<const LocoRecord *> designs;
    CalcOptions options;
    CalcJobs jobs;
    CalcOutput output;
    size_t bytes = 0;
};

// false, the benchmark skipped, when the steam table cannot be loaded.
bool SteamTableLoaded(benchmark::State &state) {
    if (!LoadSteamTable(KORVEL_STEAM_FILE)) {
        state.SkipWithError("no steam table");
        return false;
    }
    return true;
}

unsigned Cores() {
    return std::max(1u, std::thread::hardware_concurrency());
}

void BM_SweepCalculations(benchmark::State &state) {
    if (!SteamTableLoaded(state)) {
        return;
    }
    const auto workers = static_cast<unsigned>(state.range(1));
    Sweep sweep(state.range(0));
    const double cpuBefore = CpuSeconds();
    double elapsed = 0;
    for (auto _ : state) {
        elapsed += sweep.Run(workers);
    }
    const double cpu = CpuSeconds() - cpuBefore;
    const double calculations =
        static_cast<double>(sweep.jobs.Count()) * static_cast<double>(state.iterations());
    const double rate = calculations / elapsed;
    state.counters["calculations"] = static_cast<double>(sweep.jobs.Count());
    state.counters["calculations/s"] = rate;
    state.counters["us/calculation"] = 1e6 / rate;
    // What the threads spend together, against one thread's time: how much slower each runs
    // beside the others.
    state.counters["CPU ms"] = cpu * 1e3 / static_cast<double>(state.iterations());
    state.counters["CSV MiB"] = static_cast<double>(sweep.bytes) / KIB_PER_MIB / KIB_PER_MIB;
    state.counters["peak MiB"] = PeakMiB(RUSAGE_SELF);
}

// A run on one worker and one on every core, in turn: the time is every core's, and the
// speed-up the one worker's total time over every core's.
void BM_SweepSpeedUp(benchmark::State &state) {
    if (!SteamTableLoaded(state)) {
        return;
    }
    Sweep sweep(state.range(0), state.range(1) == 1);
    double oneWorker = 0;
    double everyCore = 0;
    for (auto _ : state) {
        oneWorker += sweep.Run(1);
        const double run = sweep.Run(0);
        everyCore += run;
        state.SetIterationTime(run);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["calculations"] = static_cast<double>(sweep.jobs.Count());
    state.counters["workers"] = Cores();
    state.counters["one worker ms"] = oneWorker * 1e3 / runs;
    state.counters["every core ms"] = everyCore * 1e3 / runs;
    state.counters["speed-up"] = oneWorker / everyCore;
    state.counters["peak MiB"] = PeakMiB(RUSAGE_SELF);
}

// The same sweep calculated whole by one process on every core at once, against one process
// alone: how much slower a core calculates while every core is busy bounds any speed-up on this
// machine, whatever the runner does.
void BM_MachineCeiling(benchmark::State &state) {
    if (!SteamTableLoaded(state)) {
        return;
    }
    Sweep sweep(state.range(0));
    double alone = 0;
    double together = 0;
    for (auto _ : state) {
        alone += sweep.Run(1);
        const auto start = std::chrono::steady_clock::now();
        std::vector<pid_t> copies;
        for (unsigned core = 0; core < Cores(); ++core) {
            const pid_t copy = ::fork();
            if (copy == 0) {
                sweep.Run(1);
                ::_exit(0);
            }
            copies.push_back(copy);
        }
        for (const pid_t copy : copies) {
            if (copy > 0) {
                ::waitpid(copy, nullptr, 0);
            }
        }
        const double run =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        together += run;
        state.SetIterationTime(run);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["alone ms"] = alone * 1e3 / runs;
    state.counters["every core at once ms"] = together * 1e3 / runs;
    state.counters["ceiling"] = Cores() * alone / together;
}

void SweepArgs(benchmark::internal::Benchmark *benchmark) {
    const int64_t cores = Cores();
    for (int64_t designs : {8, 40}) {
        benchmark->Args({designs, 1});
        benchmark->Args({designs, cores});
    }
}

BENCHMARK(BM_SweepCalculations)
    ->ArgNames({"designs", "workers"})
    ->Apply(SweepArgs)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// superheater 1: the superheater model's sweep.
BENCHMARK(BM_SweepSpeedUp)
    ->ArgNames({"designs", "superheater"})
    ->Args({8, 0})
    ->Args({40, 0})
    ->Args({8, 1})
    ->UseManualTime()
    ->MinTime(5)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_MachineCeiling)
    ->ArgName("designs")
    ->Arg(8)
    ->UseManualTime()
    ->MinTime(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
