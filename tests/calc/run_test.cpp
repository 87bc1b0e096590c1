// A batch spread over worker processes gives what one process gives, in the order of the jobs.
#include "calcfixture.h"
#include "calcrun.h"
#include "casename.h"
#include "designfile.h"
#include "sample_designs.h"

#include <iterator>

namespace {

using CalcRunTest = CalcFolderTest;

CalcOptions SweepOptions(const char *sweep) {
    CalcOptions options;
    std::string error;
    EXPECT_TRUE(
        ParseCalcOptions({"--coal", "1.5", "--depth", "6", "--sweep", sweep}, options, error))
        << error;
    return options;
}

void ExpectSameResults(const DesignResult &a, const DesignResult &b, size_t job) {
    EXPECT_EQ(a.name, b.name) << job;
    EXPECT_EQ(a.firing[FIRING_LOADING].text, b.firing[FIRING_LOADING].text) << job;
    EXPECT_EQ(a.boilerDone, b.boilerDone) << job;
    EXPECT_EQ(a.error, b.error) << job;
    EXPECT_EQ(a.boiler, b.boiler) << job;
    EXPECT_EQ(a.boilerValues, b.boilerValues) << job;
    EXPECT_EQ(a.tractiveDone, b.tractiveDone) << job;
    EXPECT_EQ(a.errorTractive, b.errorTractive) << job;
    EXPECT_EQ(a.mep, b.mep) << job;
    EXPECT_EQ(a.tractiveEffort, b.tractiveEffort) << job;
}

TEST_F(CalcRunTest, WorkersGiveWhatOneProcessGivesInJobOrder) {
    std::vector<LocoRecord> records(std::begin(SAMPLE_DESIGNS), std::end(SAMPLE_DESIGNS));
    LocoRecord broken = ExampleDesign("Broken");
    broken.dGrateArea = 0;
    records.push_back(broken);
    std::vector<const LocoRecord *> designs;
    for (const LocoRecord &record : records) {
        designs.push_back(&record);
    }
    const CalcOptions options = SweepOptions("loading=10:120:10");
    const std::vector<CalcJob> jobs = MakeCalcJobs(designs, options);
    ASSERT_EQ(jobs.size(), records.size() * 12);

    const std::vector<DesignResult> alone = RunCalcJobs(jobs, 1);
    const std::vector<DesignResult> shared = RunCalcJobs(jobs, 5);
    ASSERT_EQ(alone.size(), jobs.size());
    ASSERT_EQ(shared.size(), jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) {
        ExpectSameResults(alone[i], shared[i], i);
        EXPECT_EQ(shared[i].name, DesignName(*designs[i / 12])) << i;
        EXPECT_EQ(shared[i].firing[FIRING_LOADING].text, std::to_string(10 + 10 * (i % 12))) << i;
    }
    EXPECT_TRUE(shared[0].boilerDone);
    EXPECT_EQ(shared.back().error, "Data missing at Grate area");
}

TEST_F(CalcRunTest, MoreWorkersThanJobs) {
    const LocoRecord record = ExampleDesign("Only");
    CalcOptions options;
    std::string error;
    ASSERT_TRUE(ParseCalcOptions({"--coal", "1.5", "--depth", "6"}, options, error));
    const std::vector<DesignResult> results = RunCalcJobs(MakeCalcJobs({&record}, options), 64);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].boilerDone) << results[0].error;
    EXPECT_TRUE(RunCalcJobs({}, 4).empty());
}

struct CountCase {
    const char *name;
    size_t designs;
    const char *sweep;  // nullptr: no sweep
    const char *refusal;
};

const CountCase COUNTS[] = {
    {"DesignsAtTheLimit", 250000, nullptr, ""},
    {"DesignsOverTheLimit", 250001, nullptr, "250001 designs make more than 250000 calculations"},
    {"StepsAtTheLimit", 25, "loading=1:10000:1", ""},
    {"StepsOverTheLimit", 26, "loading=1:10000:1",
     "26 designs and 10000 steps make more than 250000 calculations"},
    {"FarOverTheLimit", size_t{1} << 40, "loading=1:10000:1",
     "1099511627776 designs and 10000 steps make more than 250000 calculations"},
};

class CalcCountTest : public testing::TestWithParam<CountCase> {};

TEST_P(CalcCountTest, RefusesARunOverTheLimitBeforeMakingItsJobs) {
    const CountCase &c = GetParam();
    CalcOptions options;
    std::string error;
    std::vector<std::string> args = {"--coal", "1.5", "--depth", "6"};
    if (c.sweep != nullptr) {
        args.insert(args.end(), {"--sweep", c.sweep});
    }
    ASSERT_TRUE(ParseCalcOptions(args, options, error)) << error;
    EXPECT_EQ(TooManyCalculations(c.designs, options), c.refusal);
}

INSTANTIATE_TEST_SUITE_P(Cases, CalcCountTest, testing::ValuesIn(COUNTS), CaseName());

}  // namespace
