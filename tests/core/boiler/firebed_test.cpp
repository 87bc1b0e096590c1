// The firebed model against the worked firing data, its scaling with the grate area, and its
// failures.
#include "firebed.h"

#include <gtest/gtest.h>

#include <cmath>

#include "boilerstate.h"
#include "casename.h"
#include "recordsnapshot.h"
#include "shown.h"

namespace {

using test_case::PrintTo;

// SetFiring stores every value here except the grate loading, which CalcFirebed takes as an
// argument once GrateLoadingSI has converted it.
struct FiringData {
    double calorificValue;  // Btu/lb
    double gasFireRatio;
    double excessAir;     // per cent
    double grateLoading;  // lb/sq ft hr
};

// Clears both records first, so that a run starts from these inputs alone and no result of an
// earlier run can pass for a new one. The grate area is in square inches: 5940 is 41.25 sq ft.
void SetFiring(const FiringData &firing, double grateArea) {
    BoilerInputs = {};
    BoilerInputs.dGrateArea = grateArea;
    BoilerInputs.dCalorificValue = firing.calorificValue;
    BoilerInputs.dGasFireRatio = firing.gasFireRatio;
    BoilerInputs.dExcessAir = firing.excessAir;
    BoilerResults = {};
}

// Gives kg per square metre and second, so that gas flow and heat come out in kg/s and kW: 25
// lb/sq ft hr is about 0.0339.
double GrateLoadingSI(const FiringData &firing) {
    return firing.grateLoading * GRATE_LOADING_TO_SI;
}

struct FirebedCase {
    const char *name;
    FiringData firing;
    int16_t steps;
    const char *shownFireTemp;
    int decimals;
};

// Later tests pick entries by index: 0 for SUGGESTED, 2 for no calorific value and 3 for no grate
// loading. Inserting or reordering cases means changing those indices too.
const FirebedCase FIREBED_CASES[] = {
    {"Suggested", {13000, 1.0, 50, 25}, 6, "1255", 0},
    {"SecondSet", {13000, 0.8, 40, 60}, 6, "1649", 0},
    {"NoCalorificValue", {0, 1.0, 50, 25}, 3, "19.3", 1},
    {"NoGrateLoading", {13000, 1.0, 50, 0}, 45, "-273", 0},
};

class FirebedWorkedTest : public testing::TestWithParam<FirebedCase> {};

TEST_P(FirebedWorkedTest, SettlesInTheGivenStepsAtTheShownFireTemperature) {
    const FirebedCase &c = GetParam();
    SetFiring(c.firing, 5940);
    int16_t steps = 0;
    ASSERT_EQ(CalcFirebed(GrateLoadingSI(c.firing), &steps), MODEL_OK);
    EXPECT_EQ(steps, c.steps);
    EXPECT_EQ(Shown(BoilerResults.dFireTemp, c.decimals), c.shownFireTemp);
    // The product is taken with the unrounded fire temperature; for SecondSet it is 0.8 of about
    // 1649, near 1319 deg C.
    EXPECT_EQ(BoilerResults.dFireGasTemp, BoilerResults.dFireTemp * c.firing.gasFireRatio);
}

// The balance is per square metre of grate: the fire does not depend on the grate area, while
// the gas flow, heat released and radiant heat are proportional to it.
TEST_P(FirebedWorkedTest, FireIsTheSameForEveryGrateArea) {
    const FirebedCase &c = GetParam();
    const double G = GrateLoadingSI(c.firing);
    SetFiring(c.firing, 1000);
    ASSERT_EQ(CalcFirebed(G), MODEL_OK);
    // A copy, because the next SetFiring clears BoilerResults.
    const BoilerResults_t base = BoilerResults;

    // The scales are powers of two, which multiply a double without rounding, so EXPECT_EQ can
    // compare the results. A scale such as 3 could differ in the last bit.
    for (double scale : {0.25, 2.0, 8.0}) {
        SCOPED_TRACE(scale);
        SetFiring(c.firing, 1000 * scale);
        int16_t steps = 0;
        ASSERT_EQ(CalcFirebed(G, &steps), MODEL_OK);
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(BoilerResults.dFireTemp, base.dFireTemp);
        EXPECT_EQ(BoilerResults.dFireGasTemp, base.dFireGasTemp);
        EXPECT_EQ(BoilerResults.dGasFlow, base.dGasFlow * scale);
        EXPECT_EQ(BoilerResults.dHeatReleased, base.dHeatReleased * scale);
        EXPECT_EQ(BoilerResults.dRadiantHeat, base.dRadiantHeat * scale);
    }
}

INSTANTIATE_TEST_SUITE_P(Firing, FirebedWorkedTest, testing::ValuesIn(FIREBED_CASES), CaseName());

const FiringData SUGGESTED = FIREBED_CASES[0].firing;

TEST(FirebedTest, SuggestedFiringGivesGasFlowAndHeatPerSquareMetreOfGrate) {
    const double G = GrateLoadingSI(SUGGESTED);
    SetFiring(SUGGESTED, 39.37 * 39.37);  // 1 m2
    ASSERT_EQ(CalcFirebed(G), MODEL_OK);
    EXPECT_NEAR(BoilerResults.dGasFlow, 18.1 * G, 1e-12);
    EXPECT_EQ(Shown(BoilerResults.dGasFlow, 2), "0.61");
    EXPECT_NEAR(BoilerResults.dHeatReleased, 13000 * 2.325 * G, 1e-9);
    // The Stefan-Boltzmann law in kW per square metre, with 273 added to reach kelvin: about 1528
    // K gives some 309 kW on this one square metre.
    EXPECT_NEAR(BoilerResults.dRadiantHeat, std::pow(BoilerResults.dFireTemp + 273, 4) * 5.66e-11,
                1e-9);
}

TEST(FirebedTest, NoCalorificValueReleasesNoHeat) {
    SetFiring(FIREBED_CASES[2].firing, 5940);
    ASSERT_EQ(CalcFirebed(GrateLoadingSI(FIREBED_CASES[2].firing)), MODEL_OK);
    EXPECT_EQ(BoilerResults.dHeatReleased, 0);
}

// With nothing burnt each step takes T + 273 to three quarters of its value, from 274 K.
TEST(FirebedTest, NoGrateLoadingCoolsTheFireTowardAbsoluteZero) {
    SetFiring(FIREBED_CASES[3].firing, 5940);
    ASSERT_EQ(CalcFirebed(0), MODEL_OK);
    EXPECT_EQ(BoilerResults.dGasFlow, 0);
    EXPECT_EQ(BoilerResults.dHeatReleased, 0);
    EXPECT_GT(BoilerResults.dFireTemp, -273);
    // Newton's method on a bare fourth power takes T to T - T^4 / (4 T^3), hence the factor 0.75.
    // After 45 steps only about 0.00065 K is left, so the quotient is compared with 1: an absolute
    // tolerance would have to be tiny to notice a wrong factor.
    EXPECT_NEAR((BoilerResults.dFireTemp + 273) / (274 * std::pow(0.75, 45)), 1, 1e-9);
}

TEST(FirebedTest, RatioOfZeroLeavesTheGasAtZero) {
    FiringData firing = SUGGESTED;
    firing.gasFireRatio = 0;
    SetFiring(firing, 5940);
    ASSERT_EQ(CalcFirebed(GrateLoadingSI(firing)), MODEL_OK);
    EXPECT_EQ(BoilerResults.dFireGasTemp, 0);
    EXPECT_GT(BoilerResults.dFireTemp, 0);
}

struct FirebedFailure {
    const char *name;
    double calorificValue;
    ModelStatus status;
};

class FirebedFailureTest : public testing::TestWithParam<FirebedFailure> {};

TEST_P(FirebedFailureTest, ReturnsTheReasonAndWritesNothing) {
    FiringData firing = SUGGESTED;
    firing.calorificValue = GetParam().calorificValue;
    SetFiring(firing, 5940);
    // Has to follow SetFiring, which would clear the marks. In a zeroed record, a zero written
    // before the failure would go unnoticed.
    MarkResults();
    const RecordsSnapshot before;
    // No step count is negative, so -1 at the end shows that the output was left alone.
    int16_t steps = -1;
    EXPECT_EQ(CalcFirebed(GrateLoadingSI(firing), &steps), GetParam().status);
    EXPECT_TRUE(before.Unchanged());
    EXPECT_EQ(steps, -1);
}

// A negative calorific value leaves the balance without a root, so Newton's method wanders
// until its step limit.
INSTANTIATE_TEST_SUITE_P(
    Firing, FirebedFailureTest,
    testing::Values(FirebedFailure{"NoRoot", -13000, MODEL_FIRE_NOT_SETTLED},
                    FirebedFailure{"InfiniteCalorificValue", HUGE_VAL, MODEL_INPUT_NOT_A_NUMBER},
                    FirebedFailure{"CalorificValueNotANumber", NAN, MODEL_INPUT_NOT_A_NUMBER}),
    CaseName());

}  // namespace
