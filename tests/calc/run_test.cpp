// A batch spread over worker processes writes what one process writes, in the order of the jobs,
// a chunk at a time; a worker that ends abnormally costs only its chunk's results.
#include "calcfixture.h"
#include "calcoutput.h"
#include "calcrun.h"
#include "designfile.h"
#include "sample_designs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <iterator>
#include <utility>

namespace {

constexpr size_t CHUNK_JOBS = 256;               // as the runner hands them out, but at the end
constexpr size_t KILLED_FIRST = 2 * CHUNK_JOBS;  // the first job of the chunk whose worker dies

// The chunks of a run on the given workers (0: a worker a core), as the runner makes them.
std::vector<size_t> RunChunks(const CalcJobs &jobs, unsigned workers) {
    return ChunkStarts(jobs.Count(), ForkedWorkers(jobs.Count(), workers));
}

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
        // Enough steps for many chunks more than the workers' window.
        ASSERT_TRUE(ParseCalcOptions(
            {"--coal", "1.5", "--depth", "6", "--sweep", "loading=1:150:0.1"}, options, error))
            << error;
    }

    // The CSV rows of every job, calculated one by one without the runner.
    static std::vector<DesignResult> ExpectedResults(const CalcJobs &jobs,
                                                     std::vector<PlotStep> *plotted) {
        std::vector<DesignResult> results;
        for (size_t job = 0; job < jobs.Count(); ++job) {
            results.push_back(CalculateDesign(jobs.Design(job), jobs.Firing(job)));
            if (plotted != nullptr) {
                plotted->push_back(PlotStepOf(results.back(), FIRING_LOADING));
            }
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
    CalcOutput CsvInto(std::vector<std::string> &written) const {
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

    static bool NoChildLeft() { return ::waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD; }

    std::vector<LocoRecord> records;
    std::vector<const LocoRecord *> designs;
    CalcOptions options;
};

TEST_F(CalcRunTest, WorkersWriteWhatOneProcessWritesInJobOrder) {
    const CalcJobs jobs(designs, options);
    ASSERT_EQ(jobs.Count(), records.size() * 1491);
    std::vector<PlotStep> expectedPlot;
    const std::vector<DesignResult> results = ExpectedResults(jobs, &expectedPlot);
    struct Case {
        unsigned workers;
        size_t window;  // chunks; 0 for the runner's own
    };
    for (const Case &c : {Case{1, 0}, Case{3, 0}, Case{0, 0}, Case{4, 1}, Case{5, 3}}) {
        SCOPED_TRACE(testing::Message() << c.workers << " workers, window " << c.window);
        const std::vector<std::string> expected = ChunkTexts(results, RunChunks(jobs, c.workers));
        std::vector<std::string> written;
        std::vector<PlotStep> plotted;
        CalcOutput output = CsvInto(written);
        output.plotted = &plotted;
        ASSERT_TRUE(RunCalcJobs(jobs, c.workers, output, c.window));
        EXPECT_TRUE(written == expected);
        ASSERT_EQ(plotted.size(), expectedPlot.size());
        for (size_t i = 0; i < plotted.size(); ++i) {
            ASSERT_EQ(plotted[i].input, expectedPlot[i].input) << i;
            ASSERT_EQ(plotted[i].boilerDone, expectedPlot[i].boilerDone) << i;
            ASSERT_EQ(plotted[i].values, expectedPlot[i].values) << i;
        }
        EXPECT_TRUE(NoChildLeft());
    }
    // Each line the design's name, then its firing data, the swept loading last of them.
    const std::vector<std::string> expected = ChunkTexts(results, {0, jobs.Count()});
    EXPECT_EQ(expected.front().rfind("Brackenmoor 4-6-0,1.5,6,13000,1.0,50,1.0,", 0), 0u);
    EXPECT_NE(expected.back().find("Broken,1.5,6,13000,1.0,50,150.0,,"), std::string::npos);
    EXPECT_NE(expected.back().find("Data missing at Grate area"), std::string::npos);
}

TEST_F(CalcRunTest, AWorkerEndingAbnormallyCostsOnlyItsChunk) {
    const CalcJobs jobs(designs, options);
    const std::vector<size_t> starts = RunChunks(jobs, 4);
    ASSERT_EQ(starts[2], KILLED_FIRST);
    std::vector<std::string> expected = ChunkTexts(ExpectedResults(jobs, nullptr), starts);
    std::vector<DesignResult> failed(starts[3] - starts[2]);
    for (size_t i = 0; i < failed.size(); ++i) {
        failed[i].name = DesignName(jobs.Design(KILLED_FIRST + i));
        failed[i].firing = jobs.Firing(KILLED_FIRST + i);
        failed[i].error = "The calculation ended abnormally (signal 9).";
    }
    expected[2] = FormatCsvRows(failed, FIRING_LOADING);

    // With a window of a chunk or two, the other workers are kept waiting for the one that
    // dies, which it does only once they have had time to reach the window.
    const pid_t runner = ::getpid();
    for (size_t window : {0, 1, 2}) {
        SCOPED_TRACE(testing::Message() << "window " << window);
        std::vector<std::string> written;
        CalcOutput output = CsvInto(written);
        output.format = [runner, window](const std::vector<DesignResult> &results,
                                         size_t firstJob) {
            if (firstJob == KILLED_FIRST && ::getpid() != runner) {
                if (window != 0) {
                    ::usleep(50'000);
                }
                ::raise(SIGKILL);
            }
            return FormatCsvRows(results, FIRING_LOADING);
        };
        size_t unfinished = 0;
        output.unfinished = &unfinished;
        ASSERT_TRUE(RunCalcJobs(jobs, 4, output, window));
        EXPECT_TRUE(NoChildLeft());
        EXPECT_EQ(unfinished, failed.size());
        EXPECT_TRUE(written == expected);
    }
}

TEST_F(CalcRunTest, ARefusedWriteEndsTheRun) {
    const CalcJobs jobs(designs, options);
    // With a window of one chunk, the workers are waiting at it when the run stops.
    for (const auto &[workers, window] : {std::pair{1u, 0u}, {4u, 0u}, {4u, 1u}}) {
        SCOPED_TRACE(testing::Message() << workers << " workers, window " << window);
        size_t calls = 0;
        CalcOutput output;
        output.format = [](const std::vector<DesignResult> &results, size_t) {
            return FormatCsvRows(results, FIRING_LOADING);
        };
        output.write = [&calls](const std::string &) { return ++calls < 3; };
        EXPECT_FALSE(RunCalcJobs(jobs, workers, output, window));
        EXPECT_EQ(calls, 3u);
        EXPECT_TRUE(NoChildLeft());
    }
}

// A run's chunks take every job once, in order; on several workers they grow smaller towards the
// end, down to a least size, so that the workers end close together.
TEST(ChunkStartsTest, EveryJobOnceAndSmallerChunksAtTheEnd) {
    struct Case {
        size_t jobs;
        size_t workers;
    };
    for (const Case &c : {Case{0, 4}, Case{1, 4}, Case{255, 0}, Case{257, 0}, Case{77'336, 0},
                          Case{77'336, 15}, Case{1'000, 15}, Case{13'419, 4}, Case{386'680, 64}}) {
        SCOPED_TRACE(testing::Message() << c.jobs << " jobs, " << c.workers << " workers");
        const std::vector<size_t> starts = ChunkStarts(c.jobs, c.workers);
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
                ASSERT_GE(size, c.workers > 1 ? 32u : CHUNK_JOBS) << chunk;
            }
        }
    }
    // On one worker every chunk but the last is whole; on several the last ones are the least.
    EXPECT_EQ(ChunkStarts(77'336, 0).size(), 77'336 / CHUNK_JOBS + 2);
    const std::vector<size_t> fifteen = ChunkStarts(77'336, 15);
    EXPECT_EQ(fifteen[1], CHUNK_JOBS);
    EXPECT_EQ(fifteen.end()[-2] - fifteen.end()[-3], 32u);
}

TEST_F(CalcRunTest, MoreWorkersThanJobsAndNoJobs) {
    const LocoRecord record = ExampleDesign("Only");
    CalcOptions single;
    std::string error;
    ASSERT_TRUE(ParseCalcOptions({"--coal", "1.5", "--depth", "6"}, single, error));
    std::vector<std::string> written;
    ASSERT_TRUE(RunCalcJobs(CalcJobs({&record}, single), 64, CsvInto(written)));
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0].rfind("Only,", 0), 0u) << written[0];

    written.clear();
    ASSERT_TRUE(RunCalcJobs(CalcJobs({}, single), 4, CsvInto(written)));
    EXPECT_TRUE(written.empty());
}

}  // namespace
