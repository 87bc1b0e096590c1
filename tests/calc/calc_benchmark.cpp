// Calculations per second of korvel-calc's sweep of the sample designs, as CSV, on one thread and
// on every core, the speed-up between them and the peak memory: the eight samples, and the
// samples five times over. The speed-up is taken from runs on one thread and on every core in
// turn, as this machine's speed for one thread drifts by a third from minute to minute; to a
// file, beside the machine's ceiling for it, from as many one-thread runs at once as there are
// cores, each writing its own file.
// And the speed-up of a coarser sweep by the superheater model, whose calculations take some
// hundred times as long.
#include "calcoutput.h"
#include "calcrun.h"
#include "sample_designs.h"
#include "steamtable.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <thread>

namespace {

constexpr double KIB_PER_MIB = 1024;
// Rounds of the speed-up cases. Each round also spends many times its measured time on the runs
// it compares with, so a set count keeps the whole benchmark within minutes.
constexpr benchmark::IterationCount SPEED_UP_ROUNDS = 12;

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

    // The run's wall time, s: its text counted, or written to a new file at path. An earlier
    // run's file is removed before the clock starts, as freeing its pages is no part of a run.
    double Run(unsigned workers, const std::string &path = "") {
        bytes = FormatCsvHeading(FIRING_LOADING).size();
        if (!path.empty()) {
            ::unlink(path.c_str());
        }
        const auto start = std::chrono::steady_clock::now();
        CalcOutput run = output;
        if (!path.empty()) {
            run.file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        }
        benchmark::DoNotOptimize(RunCalcJobs(jobs, workers, run));
        if (run.file >= 0) {
            ::close(run.file);
        }
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // The wall time of copies runs on one thread at once, each in a process of its own, each to
    // its own file when files is given (the file's name, the copy's number added), s.
    double RunCopies(unsigned copies, const std::string &files = "") {
        auto fileOf = [&files](unsigned copy) {
            return files.empty() ? files : files + std::to_string(copy);
        };
        for (unsigned copy = 0; copy < copies && !files.empty(); ++copy) {
            ::unlink(fileOf(copy).c_str());
        }
        const auto start = std::chrono::steady_clock::now();
        std::vector<pid_t> started;
        for (unsigned copy = 0; copy < copies; ++copy) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                // The file is new, as the parent removed it.
                Run(1, fileOf(copy));
                ::_exit(0);
            }
            started.push_back(pid);
        }
        for (const pid_t pid : started) {
            if (pid > 0) {
                ::waitpid(pid, nullptr, 0);
            }
        }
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

// A run on one thread and one on every core, in turn: the time is every core's, and the
// speed-up the one thread's total time over every core's.
void BM_SweepSpeedUp(benchmark::State &state) {
    if (!SteamTableLoaded(state)) {
        return;
    }
    Sweep sweep(state.range(0), state.range(1) == 1);
    double oneThread = 0;
    double everyCore = 0;
    for (auto _ : state) {
        oneThread += sweep.Run(1);
        const double run = sweep.Run(0);
        everyCore += run;
        state.SetIterationTime(run);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["calculations"] = static_cast<double>(sweep.jobs.Count());
    state.counters["threads"] = Cores();
    state.counters["one thread ms"] = oneThread * 1e3 / runs;
    state.counters["every core ms"] = everyCore * 1e3 / runs;
    state.counters["speed-up"] = oneThread / everyCore;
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
        const double run = sweep.RunCopies(Cores());
        together += run;
        state.SetIterationTime(run);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["alone ms"] = alone * 1e3 / runs;
    state.counters["every core at once ms"] = together * 1e3 / runs;
    state.counters["ceiling"] = Cores() * alone / together;
}

// To a file, which each thread writes its chunks into at their places: the speed-up from runs on
// one thread and on every core in turn, beside the machine's ceiling for it from as many
// one-thread runs at once as there are cores, each to its own file, against one alone; and the
// share of that ceiling the speed-up reaches.
void BM_SweepSpeedUpToFile(benchmark::State &state) {
    if (!SteamTableLoaded(state)) {
        return;
    }
    Sweep sweep(state.range(0));
    char folder[] = "/tmp/korvel-calc-benchmark-XXXXXX";
    if (::mkdtemp(folder) == nullptr) {
        state.SkipWithError("no folder for the files");
        return;
    }
    const std::string file = std::string(folder) + "/sweep.csv";
    double oneThread = 0;
    double everyCore = 0;
    double alone = 0;
    double together = 0;
    for (auto _ : state) {
        oneThread += sweep.Run(1, file);
        const double run = sweep.Run(0, file);
        everyCore += run;
        state.SetIterationTime(run);
        alone += sweep.Run(1, file);
        together += sweep.RunCopies(Cores(), file);
    }
    for (unsigned copy = 0; copy < Cores(); ++copy) {
        ::unlink((file + std::to_string(copy)).c_str());
    }
    ::unlink(file.c_str());
    ::rmdir(folder);
    const auto runs = static_cast<double>(state.iterations());
    const double speedUp = oneThread / everyCore;
    const double ceiling = Cores() * alone / together;
    state.counters["calculations"] = static_cast<double>(sweep.jobs.Count());
    state.counters["one thread ms"] = oneThread * 1e3 / runs;
    state.counters["every core ms"] = everyCore * 1e3 / runs;
    state.counters["speed-up"] = speedUp;
    state.counters["ceiling"] = ceiling;
    state.counters["of ceiling"] = speedUp / ceiling;
    state.counters["peak MiB"] = PeakMiB(RUSAGE_SELF);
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
    ->Iterations(SPEED_UP_ROUNDS)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_SweepSpeedUpToFile)
    ->ArgName("designs")
    ->Arg(8)
    ->Arg(40)
    ->UseManualTime()
    ->Iterations(SPEED_UP_ROUNDS)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_MachineCeiling)
    ->ArgName("designs")
    ->Arg(8)
    ->UseManualTime()
    ->Iterations(SPEED_UP_ROUNDS)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
