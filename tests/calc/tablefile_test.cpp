// The table's cells, kept in a temporary file while the run finds the widths, are read back on
// threads a chunk at a time; a file that cannot be read back is told of in plain words, and
// nothing is written after what could not be read.
#include "tablefile.h"
#include "calcfixture.h"
#include "calcrun.h"
#include "sample_designs.h"

#include <fcntl.h>
#include <unistd.h>

#include <iterator>
#include <mutex>

namespace {

class TableFileTest : public CalcFolderTest {
protected:
    void SetUp() override {
        CalcFolderTest::SetUp();
        for (const LocoRecord &record : SAMPLE_DESIGNS) {
            designs.push_back(&record);
        }
        std::string error;
        ASSERT_TRUE(ParseCalcOptions(
            {"--coal", "1.5", "--depth", "6", "--sweep", "loading=1:150:0.5"}, options, error))
            << error;
    }

    // Calculates the sweep into cells on the given threads, finding the widths.
    void KeepCells(TableFile &cells, unsigned workers) {
        std::string error;
        ASSERT_TRUE(cells.Create(error)) << error;
        const CalcJobs jobs(designs, options);
        std::mutex mutex;
        CalcOutput output;
        output.format = [&cells](const std::vector<DesignResult> &results, size_t firstJob) {
            return cells.CellsOf(results, firstJob, FIRING_LOADING);
        };
        output.keep = [this, &mutex](const std::vector<DesignResult> &results, size_t) {
            const std::lock_guard lock(mutex);
            WidenTable(widths, ResultTableWidths(results, FIRING_LOADING));
        };
        output.file = cells.Fd();
        ASSERT_TRUE(RunCalcJobs(jobs, workers, output));
    }

    std::vector<const LocoRecord *> designs;
    CalcOptions options;
    TableWidths widths = ResultTableWidths({}, FIRING_LOADING);
};

TEST_F(TableFileTest, CellsThatCannotBeReadBackAreToldOf) {
    for (const unsigned workers : {1u, 4u}) {
        SCOPED_TRACE(testing::Message() << workers << " threads");
        TableFile cells;
        ASSERT_NO_FATAL_FAILURE(KeepCells(cells, workers));
        // The cells' file can no longer be read.
        const int writeOnly = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ASSERT_GE(writeOnly, 0);
        ASSERT_EQ(::dup2(writeOnly, cells.Fd()), cells.Fd());
        ::close(writeOnly);
        std::string written;
        OrderedOutput output;
        output.write = [&written](const std::string &text) {
            written += text;
            return true;
        };
        std::string error;
        EXPECT_FALSE(
            cells.WriteRows(FIRING_LOADING, widths, BoilerModel::Tubes, workers, output, error));
        EXPECT_EQ(error.rfind("cannot read back the table's rows in a temporary file in ", 0), 0u)
            << error;
        EXPECT_NE(error.find(": Bad file descriptor"), std::string::npos) << error;
        EXPECT_EQ(written, "");
    }
}

}  // namespace
