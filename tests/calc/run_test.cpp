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

constexpr size_t CHUNK_JOBS = 256;               // as the runner hands them out
constexpr size_t KILLED_FIRST = 2 * CHUNK_JOBS;  // the first job of the chunk whose worker dies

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

    // The CSV rows of every job, calculated one by one without the runner, a text a chunk.
    static std::vector<std::string> ExpectedChunks(const CalcJobs &jobs,
                                                   std::vector<PlotStep> *plotted) {
        std::vector<std::string> chunks;
        for (size_t first = 0; first < jobs.Count(); first += CHUNK_JOBS) {
            std::vector<DesignResult> results;
            for (size_t job = first; job < std::min(jobs.Count(), first + CHUNK_JOBS); ++job) {
                results.push_back(CalculateDesign(jobs.Design(job), jobs.Firing(job)));
                plotted->push_back(PlotStepOf(results.back(), FIRING_LOADING));
            }
            chunks.push_back(FormatCsvRows(results, FIRING_LOADING));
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
    const std::vector<std::string> expected = ExpectedChunks(jobs, &expectedPlot);
    struct Case {
        unsigned workers;
        size_t window;  // chunks; 0 for the runner's own
    };
    for (const Case &c : {Case{1, 0}, Case{3, 0}, Case{0, 0}, Case{4, 1}, Case{5, 3}}) {
        SCOPED_TRACE(testing::Message() << c.workers << " workers, window " << c.window);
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
    EXPECT_EQ(expected.front().rfind("Brackenmoor 4-6-0,1.5,6,13000,1.0,50,1.0,", 0), 0u);
    EXPECT_NE(expected.back().find("Broken,1.5,6,13000,1.0,50,150.0,,"), std::string::npos);
    EXPECT_NE(expected.back().find("Data missing at Grate area"), std::string::npos);
}

TEST_F(CalcRunTest, AWorkerEndingAbnormallyCostsOnlyItsChunk) {
    const CalcJobs jobs(designs, options);
    std::vector<PlotStep> expectedPlot;
    std::vector<std::string> expected = ExpectedChunks(jobs, &expectedPlot);
    std::vector<DesignResult> failed(CHUNK_JOBS);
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
        EXPECT_EQ(unfinished, CHUNK_JOBS);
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
