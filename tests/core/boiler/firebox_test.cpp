// The firebox model: the steam conditions it looks up, the gas temperature into the tubes with
// its convective heat, and its failures.
#include "firebox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "boilerstate.h"
#include "casename.h"
#include "recordsnapshot.h"
#include "shown.h"
#include "steamfixture.h"
#include "steamtable.h"
#include "typicaldesign.h"

namespace {

using test_case::PrintTo;

constexpr int STEAM_ROW = 200;  // the saturation temperature of the design's working pressure

class FireboxTest : public testing::Test {
protected:
    void SetUp() override {
        FillSteamTable();
        SetTypicalDesign();
        BoilerResults = {};
        PinSteamPressure(STEAM_ROW, AbsolutePressure(BoilerInputs.dPressure));
        BoilerResults.dGasFlow = 2.35;
    }
};

struct PressureCase {
    const char *name;
    double psig;
    int row;
};

class FireboxSteamTest : public FireboxTest, public testing::WithParamInterface<PressureCase> {};

TEST_P(FireboxSteamTest, LooksTheWorkingPressureUpAsAbsoluteMegapascals) {
    PinSteamPressure(GetParam().row, AbsolutePressure(GetParam().psig));
    BoilerInputs.dPressure = GetParam().psig;
    ASSERT_EQ(CalcFireboxConvection(1255), MODEL_OK);
    EXPECT_EQ(BoilerInputs.dSatTemp, GetParam().row);
    EXPECT_EQ(BoilerResults.dSteamEnthalpy, SteamTable[GetParam().row][STEAM_ENTHALPY_VAPOUR]);
}

INSTANTIATE_TEST_SUITE_P(Pressures, FireboxSteamTest,
                         testing::Values(PressureCase{"Atmospheric", 0, 100},
                                         PressureCase{"Full", 250, 206}),
                         CaseName());

struct OutletCase {
    const char *name;
    double fireTemp;
    double ratio;
    double gasFlow;  // kg/s
};

class FireboxOutletTest : public FireboxTest, public testing::WithParamInterface<OutletCase> {};

// The outlet temperature and the convective heat come from the same pass.
TEST_P(FireboxOutletTest, OutletIsTheFireGasLessTheConvectiveHeatOverTheGasFlow) {
    const OutletCase &c = GetParam();
    BoilerInputs.dGasFireRatio = c.ratio;
    BoilerResults.dGasFlow = c.gasFlow;
    ASSERT_EQ(CalcFireboxConvection(c.fireTemp), MODEL_OK);
    EXPECT_EQ(BoilerResults.dTubeInletTemp,
              BoilerInputs.dGasFireRatio * c.fireTemp -
                  BoilerResults.dConvectiveHeat / BoilerResults.dGasFlow);
    EXPECT_GT(BoilerResults.dConvectiveHeat, 0);
}

INSTANTIATE_TEST_SUITE_P(Firing, FireboxOutletTest,
                         testing::Values(OutletCase{"Suggested", 1255.29, 1.0, 2.35},
                                         OutletCase{"LowRatio", 1649.1, 0.8, 3.4},
                                         OutletCase{"WeakFire", 480, 1.0, 0.1}),
                         CaseName());

// Figures worked by hand for 200 sq ft of firebox over 41.25 sq ft of grate at 200 deg C.
TEST_F(FireboxTest, SuggestedFiringGivesTheWorkedOutletAndConvectiveHeat) {
    ASSERT_EQ(CalcFireboxConvection(1255.29), MODEL_OK);
    EXPECT_NEAR(BoilerResults.dTubeInletTemp / 1201.6237486835748, 1, 1e-12);
    EXPECT_NEAR(BoilerResults.dConvectiveHeat / 126.11569059359891, 1, 1e-12);
    EXPECT_EQ(Shown(BoilerResults.dTubeInletTemp, 1), "1201.6");
    EXPECT_EQ(Shown(BoilerResults.dConvectiveHeat, 1), "126.1");
}

// A small gas flow is cooled below zero by the first pass, and the relative change divided by
// a negative temperature ends the iteration there.
TEST_F(FireboxTest, PassThatLeavesTheOutletNegativeEndsTheIteration) {
    BoilerResults.dGasFlow = 0.05;
    ASSERT_EQ(CalcFireboxConvection(1255.29), MODEL_OK);
    EXPECT_LT(BoilerResults.dTubeInletTemp, 0);
    EXPECT_EQ(BoilerResults.dTubeInletTemp,
              1255.29 - BoilerResults.dConvectiveHeat / BoilerResults.dGasFlow);
}

// The first mean temperature is the fire gas temperature less 50 deg C; at the steam
// temperature itself the model fails (see the failures below).
TEST_F(FireboxTest, MeanGasTemperatureJustAboveTheSteamPasses) {
    EXPECT_EQ(CalcFireboxConvection(STEAM_ROW + 50.5), MODEL_OK);
}

struct FireboxFailure {
    const char *name;
    double grateArea;
    double fireboxArea;
    double pressure;  // psig
    double gasFlow;   // kg/s
    double fireTemp;  // deg C
    ModelStatus status;
};

const FireboxFailure FIREBOX_FAILURES[] = {
    {"NoGrateArea", 0, 28800, 225, 2.35, 1255, MODEL_GRATE_AREA_NOT_POSITIVE},
    {"NegativeGrateArea", -5940, 28800, 225, 2.35, 1255, MODEL_GRATE_AREA_NOT_POSITIVE},
    {"FireboxAsLargeAsGrate", 5940, 5940, 225, 2.35, 1255, MODEL_FIREBOX_AREA_TOO_SMALL},
    {"FireboxSmallerThanGrate", 5940, 3000, 225, 2.35, 1255, MODEL_FIREBOX_AREA_TOO_SMALL},
    {"NoGasFlow", 5940, 28800, 225, 0, 1255, MODEL_GAS_FLOW_NOT_POSITIVE},
    {"NegativeGasFlow", 5940, 28800, 225, -1, 1255, MODEL_GAS_FLOW_NOT_POSITIVE},
    {"PressureBeyondTable", 5940, 28800, 1e6, 2.35, 1255, MODEL_STEAM_ABOVE_TABLE},
    {"FullVacuum", 5940, 28800, -14.7, 2.35, 1255, MODEL_STEAM_BELOW_TABLE},
    {"FireGasAt100", 5940, 28800, 225, 2.35, 100, MODEL_FIRE_GAS_TOO_COOL},
    {"FireGasOfNoCalorificValue", 5940, 28800, 225, 2.35, 19.3, MODEL_FIRE_GAS_TOO_COOL},
    {"MeanGasAtSteamTemperature", 5940, 28800, 225, 2.35, STEAM_ROW + 50,
     MODEL_FIREBOX_GAS_BELOW_STEAM},
    {"MeanGasBelowSteamTemperature", 5940, 28800, 225, 2.35, 180, MODEL_FIREBOX_GAS_BELOW_STEAM},
    // The outlet swings for ever between two temperatures above the steam temperature.
    {"OutletNeverSettles", 5940, 28800, 225, 0.045, 300, MODEL_FIREBOX_NOT_SETTLED},
    {"InfiniteFireTemperature", 5940, 28800, 225, 2.35, HUGE_VAL, MODEL_INPUT_NOT_A_NUMBER},
};

class FireboxFailureTest : public FireboxTest,
                           public testing::WithParamInterface<FireboxFailure> {};

TEST_P(FireboxFailureTest, ReturnsTheReasonAndWritesNothing) {
    const FireboxFailure &c = GetParam();
    BoilerInputs.dGrateArea = c.grateArea;
    BoilerInputs.dFireboxArea = c.fireboxArea;
    BoilerInputs.dPressure = c.pressure;
    MarkResults();
    BoilerResults.dGasFlow = c.gasFlow;
    const RecordsSnapshot before;
    EXPECT_EQ(CalcFireboxConvection(c.fireTemp), c.status);
    EXPECT_TRUE(before.Unchanged());
}

INSTANTIATE_TEST_SUITE_P(Inputs, FireboxFailureTest, testing::ValuesIn(FIREBOX_FAILURES),
                         CaseName());

// Runs in an empty folder, where the table file cannot be found.
TEST_F(FireboxTest, UnreadableSteamTableFileIsReported) {
    const std::filesystem::path home = std::filesystem::current_path();
    char folder[] = "/tmp/korvel-firebox-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::filesystem::current_path(folder);
    bSteamTableLoaded = 0;
    MarkResults();
    BoilerResults.dGasFlow = 2.35;
    const RecordsSnapshot before;

    const ModelStatus status = CalcFireboxConvection(1255);

    std::filesystem::current_path(home);
    std::filesystem::remove(folder);
    EXPECT_EQ(status, MODEL_STEAM_TABLE_UNREADABLE);
    EXPECT_TRUE(before.Unchanged());
}

}  // namespace
