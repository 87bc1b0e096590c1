// A batch spread over threads writes what one thread writes, in the order of the jobs, a chunk at
// a time, to an output or at the chunks' places in a file, and holds no more than its window.
#include "calcfixture.h"
#include "calcoutput.h"
#include "calcrun.h"
#include "designfile.h"
#include "sample_designs.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <mutex>
#include <new>
#include <sstream>
#include <utility>

namespace {

constexpr size_t CHUNK_JOBS = 256;  // as the runner hands them out, but at the end

class CalcRunTest : public CalcFolderTest {
protected:
    void SetUp() override {
        CalcFolderTest::SetUp();
        records.assign(std::begin(SAMPLE_DESIGNS), std::end(SAMPLE_DESIGNS));
        LocoRecord broken = ExampleDesign("Broken");
        broken.dGrateArea = 0;
        records.push_back(broken);
        for (const LocoRecord &record : records) {
            designs.push_back(&record);
        }
        std::string error;
        // Enough steps for many chunks more than the threads' window.
        ASSERT_TRUE(ParseCalcOptions(
            {"--coal", "1.5", "--depth", "6", "--sweep", "loading=1:150:0.1"}, options, error))
            << error;
    }

    // The CSV rows of every job, calculated one by one without the runner.
    static std::vector<DesignResult> ExpectedResults(const CalcJobs &jobs) {
        std::vector<DesignResult> results;
        for (size_t job = 0; job < jobs.Count(); ++job) {
            results.push_back(CalculateDesign(jobs.Design(job), jobs.Firing(job)));
        }
        return results;
    }

    // Their rows, a text a chunk.
    static std::vector<std::string> ChunkTexts(const std::vector<DesignResult> &results,
                                               const std::vector<size_t> &starts) {
        std::vector<std::string> chunks;
        for (size_t chunk = 0; chunk + 1 < starts.size(); ++chunk) {
            chunks.push_back(
                FormatCsvRows({results.begin() + static_cast<std::ptrdiff_t>(starts[chunk]),
                               results.begin() + static_cast<std::ptrdiff_t>(starts[chunk + 1])},
                              FIRING_LOADING));
        }
        return chunks;
    }

    // An output of CSV rows into written, one text a chunk.
    static CalcOutput CsvInto(std::vector<std::string> &written) {
        CalcOutput output;
        output.format = [](const std::vector<DesignResult> &results, size_t) {
            return FormatCsvRows(results, FIRING_LOADING);
        };
        output.write = [&written](const std::string &text) {
            written.push_back(text);
            return true;
        };
        return output;
    }

    std::string FileText(const std::string &name) const {
        std::ifstream file(PathOf(name), std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::vector<LocoRecord> records;
    std::vector<const LocoRecord *> designs;
    CalcOptions options;
};

struct RunCase {
    unsigned workers;
    size_t window;  // chunks; 0 for the runner's own
};

constexpr RunCase RUNS[] = {{1, 0}, {3, 0}, {0, 0}, {4, 1}, {5, 3}};

// The texts come in job order, each job's results kept once, whatever the threads and window;
// to a file, each text lands at its place after what the file held, and the file's offset is
// left at the end.
TEST_F(CalcRunTest, ThreadsWriteWhatOneThreadWritesInJobOrder) {
    const CalcJobs jobs(designs, options);
    ASSERT_EQ(jobs.Count(), records.size() * 1491);
    const std::vector<DesignResult> results = ExpectedResults(jobs);
    for (const RunCase &c : RUNS) {
        SCOPED_TRACE(testing::Message() << c.workers << " workers, window " << c.window);
        const std::vector<size_t> starts =
            ChunkStarts(jobs.Count(), CalcThreads(jobs.Count(), c.workers));
        const std::vector<std::string> expected = ChunkTexts(results, starts);
        std::vector<std::string> written;
        CalcOutput output = CsvInto(written);
        std::vector<int> kept(jobs.Count());
        std::vector<std::string> keptNames(jobs.Count());
        output.keep = [&](const std::vector<DesignResult> &chunk, size_t firstJob) {
            for (size_t i = 0; i < chunk.size(); ++i) {
                ++kept[firstJob + i];
                keptNames[firstJob + i] = chunk[i].boiler[COLUMN_EVAPORATION];
            }
        };
        ASSERT_TRUE(RunCalcJobs(jobs, c.workers, output, c.window));
        EXPECT_TRUE(written == expected);
        EXPECT_TRUE(std::all_of(kept.begin(), kept.end(), [](int n) { return n == 1; }));
        for (size_t job = 0; job < jobs.Count(); ++job) {
            ASSERT_EQ(keptNames[job], results[job].boiler[COLUMN_EVAPORATION]) << job;
        }

        const std::string path = PathOf("rows.csv");
        std::ofstream(path) << "heading\n";
        output.file = ::open(path.c_str(), O_WRONLY);
        ASSERT_GE(output.file, 0);
        ASSERT_EQ(::lseek(output.file, 0, SEEK_END), 8);
        output.write = [](const std::string &) {
            ADD_FAILURE() << "written to the output, not the file";
            return false;
        };
        ASSERT_TRUE(RunCalcJobs(jobs, c.workers, output, c.window));
        std::string whole = "heading\n";
        for (const std::string &text : expected) {
            whole += text;
        }
        EXPECT_EQ(::lseek(output.file, 0, SEEK_CUR), static_cast<off_t>(whole.size()));
        ::close(output.file);
        EXPECT_TRUE(FileText("rows.csv") == whole);
    }
    // Each line the design's name, then its firing data, the swept loading last of them.
    const std::vector<std::string> expected = ChunkTexts(results, {0, jobs.Count()});
    EXPECT_EQ(expected.front().rfind("Brackenmoor 4-6-0,1.5,6,13000,1.0,50,1.0,", 0), 0u);
    EXPECT_NE(expected.back().find("Broken,1.5,6,13000,1.0,50,150.0,,"), std::string::npos);
    EXPECT_NE(expected.back().find("Data missing at Grate area"), std::string::npos);
}

// No thread takes a chunk that starts a window or more past the first text not yet written,
// so that what is held does not grow with the run.
TEST_F(CalcRunTest, NoChunkIsTakenPastTheWindow) {
    const CalcJobs jobs(designs, options);
    for (const RunCase &c : RUNS) {
        SCOPED_TRACE(testing::Message() << c.workers << " workers, window " << c.window);
        const size_t threads = CalcThreads(jobs.Count(), c.workers);
        const size_t windowJobs = (c.window != 0 ? c.window : 4 * threads) * CHUNK_JOBS;
        std::mutex mutex;
        size_t writtenJobs = 0;
        size_t farthest = 0;
        CalcOutput output;
        output.format = [&](const std::vector<DesignResult> &results, size_t firstJob) {
            const std::lock_guard lock(mutex);
            farthest = std::max(farthest, firstJob - std::min(firstJob, writtenJobs));
            return std::to_string(results.size());
        };
        output.write = [&](const std::string &text) {
            const std::lock_guard lock(mutex);
            writtenJobs += std::stoul(text);
            return true;
        };
        ASSERT_TRUE(RunCalcJobs(jobs, c.workers, output, c.window));
        EXPECT_EQ(writtenJobs, jobs.Count());
        EXPECT_LT(farthest, windowJobs);
    }
}

// A write that fails ends the run, with its errno: a refused text at once, on any threads; a file
// that cannot be written, once the threads that wrote have ended.
TEST_F(CalcRunTest, AFailedWriteEndsTheRunWithItsReason) {
    const CalcJobs jobs(designs, options);
    for (const auto &[workers, window] : {std::pair{1u, 0u}, {4u, 0u}, {4u, 1u}}) {
        SCOPED_TRACE(testing::Message() << workers << " workers, window " << window);
        size_t calls = 0;
        CalcOutput output;
        output.format = [](const std::vector<DesignResult> &results, size_t) {
            return FormatCsvRows(results, FIRING_LOADING);
        };
        output.write = [&calls](const std::string &) {
            errno = ENOSPC;
            return ++calls < 3;
        };
        errno = 0;
        EXPECT_FALSE(RunCalcJobs(jobs, workers, output, window));
        EXPECT_EQ(errno, ENOSPC);
        EXPECT_EQ(calls, 3u);

        const std::string path = PathOf("rows.csv");
        std::ofstream(path) << "";
        output.file = ::open(path.c_str(), O_RDONLY);
        ASSERT_GE(output.file, 0);
        errno = 0;
        EXPECT_FALSE(RunCalcJobs(jobs, workers, output, window));
        EXPECT_EQ(errno, EBADF);
        ::close(output.file);
    }
}

// What a calculation or the output throws, as an allocation that fails does, stops the run and
// comes to the caller once the threads have ended, on one thread or several, to an output or a
// file.
TEST_F(CalcRunTest, WhatAThreadThrowsEndsTheRunAndIsThrownToTheCaller) {
    const CalcJobs jobs(designs, options);
    for (const unsigned workers : {1u, 4u}) {
        for (const bool toFile : {false, true}) {
            for (const bool inWrite : {false, true}) {
                if (toFile && inWrite) {
                    continue;  // a file takes no write
                }
                SCOPED_TRACE(testing::Message() << workers << " workers, to a "
                                                << (toFile ? "file" : "output") << ", throwing in "
                                                << (inWrite ? "write" : "format"));
                CalcOutput output;
                output.format = [inWrite](const std::vector<DesignResult> &results,
                                          size_t firstJob) {
                    if (!inWrite && firstJob >= 5 * CHUNK_JOBS) {
                        throw std::bad_alloc();
                    }
                    return std::to_string(results.size());
                };
                size_t writes = 0;
                output.write = [inWrite, &writes](const std::string &) {
                    if (inWrite && ++writes == 3) {
                        throw std::bad_alloc();
                    }
                    return true;
                };
                if (toFile) {
                    output.file = ::open(PathOf("rows.txt").c_str(), O_WRONLY | O_CREAT, 0600);
                    ASSERT_GE(output.file, 0);
                }
                EXPECT_THROW(RunCalcJobs(jobs, workers, output), std::bad_alloc);
                if (toFile) {
                    ::close(output.file);
                }
            }
        }
    }
}

// A run's chunks take every job once, in order; on several threads they grow smaller towards the
// end, down to a least size, so that the threads end close together.
TEST(ChunkStartsTest, EveryJobOnceAndSmallerChunksAtTheEnd) {
    struct Case {
        size_t jobs;
        size_t threads;
    };
    for (const Case &c : {Case{0, 4}, Case{1, 4}, Case{255, 1}, Case{257, 1}, Case{77'336, 1},
                          Case{77'336, 15}, Case{1'000, 15}, Case{13'419, 4}, Case{386'680, 64}}) {
        SCOPED_TRACE(testing::Message() << c.jobs << " jobs, " << c.threads << " threads");
        const std::vector<size_t> starts = ChunkStarts(c.jobs, c.threads);
        ASSERT_FALSE(starts.empty());
        EXPECT_EQ(starts.front(), 0u);
        EXPECT_EQ(starts.back(), c.jobs);
        for (size_t chunk = 0; chunk + 1 < starts.size(); ++chunk) {
            const size_t size = starts[chunk + 1] - starts[chunk];
            ASSERT_GT(size, 0u) << chunk;
            ASSERT_LE(size, CHUNK_JOBS) << chunk;
            if (chunk + 2 < starts.size()) {
                const size_t next = starts[chunk + 2] - starts[chunk + 1];
                ASSERT_LE(next, size) << "a chunk larger than the one before, " << chunk;
                ASSERT_GE(size, c.threads > 1 ? 32u : CHUNK_JOBS) << chunk;
            }
        }
    }
    // On one thread every chunk but the last is whole; on several the last ones are the least.
    EXPECT_EQ(ChunkStarts(77'336, 1).size(), 77'336 / CHUNK_JOBS + 2);
    const std::vector<size_t> fifteen = ChunkStarts(77'336, 15);
    EXPECT_EQ(fifteen[1], CHUNK_JOBS);
    EXPECT_EQ(fifteen.end()[-2] - fifteen.end()[-3], 32u);
}

TEST_F(CalcRunTest, MoreWorkersThanJobsAndNoJobs) {
    const LocoRecord record = ExampleDesign("Only");
    CalcOptions single;
    std::string error;
    ASSERT_TRUE(ParseCalcOptions({"--coal", "1.5", "--depth", "6"}, single, error));
    EXPECT_EQ(CalcThreads(1, 64), 1u);
    std::vector<std::string> written;
    ASSERT_TRUE(RunCalcJobs(CalcJobs({&record}, single), 64, CsvInto(written)));
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].rfind("Only,", 0), 0u) << written[0];

    written.clear();
    ASSERT_TRUE(RunCalcJobs(CalcJobs({}, single), 4, CsvInto(written)));
    EXPECT_TRUE(written.empty());
}

}  // namespace
