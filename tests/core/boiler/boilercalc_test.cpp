// The boiler calculation as one step: every result of a full-size design against figures worked
// out separately, the records untouched by a calculation that fails at any model, the steam
// table file read again after it was missing, and the results as the dialog shows them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "boilercalc.h"
#include "boilerstate.h"
#include "casename.h"
#include "recordsnapshot.h"
#include "scratchfolder.h"
#include "shown.h"
#include "steamfixture.h"
#include "steamtable.h"
#include "typicaldesign.h"

namespace {

using test_case::PrintTo;

// The typical design with the shipped steam table: the fourteen texts the dialog shows, worked
// out once from the model's formulas by tools/boiler_reference.py (coal=2, the rest its default).
const char *const TYPICAL_DESIGN_SHOWN[SHOWN_BOILER_RESULTS] = {
    "1255",  "9073.0", "1201.9", "362.8", "18670.1", "3122.81",  "1183.3",
    "125.7", "0.32",   "2.92",   "1.17",  "79.47",   "15548.00", "1.83",
};

// Runs in a folder of its own, so that the steam table file is only there when a test puts it.
class BoilerCalcFolderTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(workFolder.Enter("korvel-calc"));
        bSteamTableLoaded = 0;
    }
    void TearDown() override {
        workFolder.Leave();
        FillSteamTable();
    }
    void PutSteamTableFile() {
        std::filesystem::copy_file(KORVEL_STEAM_FILE, workFolder.path() / "binpstm.bin");
    }

private:
    ScratchFolder workFolder;
};

std::vector<std::string> ShownTexts() {
    ShownBoilerResult shown[SHOWN_BOILER_RESULTS];
    GetShownBoilerResults(BoilerResults, shown);
    std::vector<std::string> texts;
    for (const ShownBoilerResult &result : shown) {
        texts.push_back(Shown(result.dValue, result.nDecimals));
    }
    return texts;
}

TEST_F(BoilerCalcFolderTest, TypicalDesignGivesTheWorkedResults) {
    PutSteamTableFile();
    SetTypicalDesign();
    ASSERT_EQ(CalculateBoilerPerformance(), MODEL_OK);
    const std::vector<std::string> texts = ShownTexts();
    for (int i = 0; i < SHOWN_BOILER_RESULTS; ++i) {
        EXPECT_EQ(texts[i], TYPICAL_DESIGN_SHOWN[i]) << "result " << i + 1;
    }
}

TEST_F(BoilerCalcFolderTest, MissingSteamTableFailsAndIsReadAtTheNextCalculation) {
    SetTypicalDesign();
    MarkResults();
    const RecordsSnapshot before;
    EXPECT_EQ(CalculateBoilerPerformance(), MODEL_STEAM_TABLE_UNREADABLE);
    EXPECT_TRUE(before.Unchanged());

    PutSteamTableFile();
    ASSERT_EQ(CalculateBoilerPerformance(), MODEL_OK);
    EXPECT_EQ(ShownTexts()[0], TYPICAL_DESIGN_SHOWN[0]);
}

struct FailureCase {
    const char *name;
    std::function<void()> spoil;  // makes one model of the chain fail on the typical design
    ModelStatus status;
};

// Ordered along the chain: each model before the failing one has written its results.
const FailureCase FAILURES[] = {
    {"FireGasTooCool", [] { BoilerInputs.dCalorificValue = 0; }, MODEL_FIRE_GAS_TOO_COOL},
    {"NoGasFlow", [] { BoilerInputs.dGrateLoading = 0; }, MODEL_GAS_FLOW_NOT_POSITIVE},
    {"PressureAboveTable", [] { BoilerInputs.dPressure = 10000; }, MODEL_STEAM_ABOVE_TABLE},
    {"TubesTooLong", [] { BoilerInputs.dTubeLength = 1e9; }, MODEL_TUBES_TOO_LONG},
    {"NoNozzle", [] { BoilerInputs.dNozzleDia = 0; }, MODEL_DRAUGHT_NOT_FINITE},
};

class BoilerCalcFailureTest : public testing::TestWithParam<FailureCase> {};

TEST_P(BoilerCalcFailureTest, ReturnsTheReasonAndLeavesBothRecordsAsTheyWere) {
    FillSteamTable();
    SetTypicalDesign();
    GetParam().spoil();
    MarkResults();
    const RecordsSnapshot before;
    EXPECT_EQ(CalculateBoilerPerformance(), GetParam().status);
    EXPECT_TRUE(before.Unchanged());
}

INSTANTIATE_TEST_SUITE_P(Models, BoilerCalcFailureTest, testing::ValuesIn(FAILURES), CaseName());

TEST(BoilerCalcTest, CompleteCalculationWritesEveryResult) {
    FillSteamTable();
    SetTypicalDesign();
    MarkResults();
    const RecordsSnapshot before;
    ASSERT_EQ(CalculateBoilerPerformance(), MODEL_OK);
    double results[sizeof(BoilerResults_t) / sizeof(double)];
    std::memcpy(results, &BoilerResults, sizeof results);
    for (size_t i = 0; i < std::size(results); ++i) {
        EXPECT_NE(results[i], -12345.0 - static_cast<double>(i)) << "result field " << i;
    }
    EXPECT_NE(BoilerInputs.dSatTemp, -54321.0);
}

TEST(BoilerCalcTest, ShownResultsAreInTheDialogsOrderAndUnits) {
    BoilerResults_t r = {};
    r.dFireTemp = 1255.5;
    r.dEvaporation = 2;
    r.dTubeInletTemp = 1100.25;
    r.dSmokeboxTemp = 350.75;
    r.dGasFlow = 0.5;
    r.dHeatToSteam = 4321.125;
    r.dRadiantHeat = 900.5;
    r.dConvectiveHeat = 150.25;
    r.dFireboxVacuum = -1.5;
    r.dSmokeboxVacuum = -4.25;
    r.dBlastpipePressure = 3.5;
    r.dEfficiency = 75.5;
    r.dTubeReynolds = 12345.5;
    r.dDraught = 9.81 * 25.4 * 6;
    using K = BoilerResultKey;
    const ShownBoilerResult expected[SHOWN_BOILER_RESULTS] = {
        {K::FireTemp, 1255.5, 0},       {K::Evaporation, 15868, 1},
        {K::TubeInletTemp, 1100.25, 1}, {K::SmokeboxTemp, 350.75, 1},
        {K::GasFlow, 3967, 1},          {K::HeatToSteam, 4321.125, 2},
        {K::RadiantHeat, 900.5, 1},     {K::ConvectiveHeat, 150.25, 1},
        {K::FireboxVacuum, 1.5, 2},     {K::SmokeboxVacuum, 4.25, 2},
        {K::BlastpipePressure, 3.5, 2}, {K::Efficiency, 75.5, 2},
        {K::TubeReynolds, 12345.5, 2},  {K::Draught, 6, 2},
    };
    ShownBoilerResult shown[SHOWN_BOILER_RESULTS];
    GetShownBoilerResults(r, shown);
    for (int i = 0; i < SHOWN_BOILER_RESULTS; ++i) {
        EXPECT_EQ(shown[i].key, expected[i].key) << "row " << i + 1;
        EXPECT_DOUBLE_EQ(shown[i].dValue, expected[i].dValue) << "row " << i + 1;
        EXPECT_EQ(shown[i].nDecimals, expected[i].nDecimals) << "row " << i + 1;
    }
}

}  // namespace
