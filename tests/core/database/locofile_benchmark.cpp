// List, store and delete on a data file of 200 records, in a fresh folder of its own. Every store
// and delete counts in full: the new file written, synced, renamed in, and the folder synced.
#include "datafile_fixture.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

// Writes a file of count records and opens it.
void OpenFileOf(int count) {
    WriteFileBytes(DATA_FILE, DesignRecords(count));
    LocoFileCommand("", 'I', DATA_FILE, "");
}

void BM_List(benchmark::State &state) {
    OpenFileOf(MAX_LOCOS);
    for (auto _ : state) {
        benchmark::DoNotOptimize(LocoFileCommand("", 'V', DATA_FILE, ""));
    }
}
BENCHMARK(BM_List);

// The last record: the search reads the whole file.
void BM_StoreRewrite(benchmark::State &state) {
    OpenFileOf(MAX_LOCOS);
    recCurrent = MakeRecord(DesignName(MAX_LOCOS - 1).c_str(), 0.5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(LocoFileCommand(recCurrent.szName, 'S', DATA_FILE, ""));
    }
}
BENCHMARK(BM_StoreRewrite);

// The 200th record onto 199. The file is cut back and opened afresh between the stores: to a
// layer that had it open, the record it stored would be one deleted by another program.
void BM_StoreAppend(benchmark::State &state) {
    OpenFileOf(MAX_LOCOS - 1);
    recCurrent = MakeRecord("Appended", 0.5);
    for (auto _ : state) {
        benchmark::DoNotOptimize(LocoFileCommand(recCurrent.szName, 'S', DATA_FILE, ""));
        state.PauseTiming();
        std::filesystem::resize_file(DATA_FILE, LOCO_RECORD_SIZE * (MAX_LOCOS - 1));
        LocoFileCommand("", 'I', DATA_FILE, "");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StoreAppend);

// The first record, with the compaction that copies the rest and syncs the new file.
void BM_Delete(benchmark::State &state) {
    for (auto _ : state) {
        state.PauseTiming();
        OpenFileOf(MAX_LOCOS);
        state.ResumeTiming();
        benchmark::DoNotOptimize(LocoFileCommand(DesignName(0).c_str(), 'D', DATA_FILE, TEMP_FILE));
    }
}
BENCHMARK(BM_Delete);

}  // namespace

// The layer's lines on standard output would bury the report, so the report goes to standard
// error and standard output to /dev/null.
int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    std::string folder = std::filesystem::temp_directory_path() / "korvel-benchmark-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) {
        return 1;
    }
    std::filesystem::current_path(folder);
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        return 1;
    }
    benchmark::ConsoleReporter reporter(isatty(STDERR_FILENO)
                                            ? benchmark::ConsoleReporter::OO_ColorTabular
                                            : benchmark::ConsoleReporter::OO_Tabular);
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::filesystem::current_path("/");
    std::filesystem::remove_all(folder);
    return 0;
}
