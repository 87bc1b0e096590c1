// Inputs that no model can work with are named as such, not mistaken for another cause: a value
// that is not a number, and firetubes of no bore.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "boilerstate.h"
#include "casename.h"
#include "firetubes.h"
#include "frontend.h"
#include "gaslosses.h"
#include "modelstatus.h"
#include "steamfixture.h"
#include "typicaldesign.h"

namespace {

using test_case::PrintTo;

// At namespace scope, so the lambdas in the table can use it without capturing anything.
const double NaN = std::numeric_limits<double>::quiet_NaN();
// Infinity is not a NaN, yet its case expects the same status, so a check with isnan alone would
// not be enough.
const double INF = std::numeric_limits<double>::infinity();

// One fault and the status it must lead to; apply edits the global BoilerInputs in place.
struct BadInput {
    const char *name;
    std::function<void()> apply;
    ModelStatus status;
};

// Each on the typical design, run through the models in the order of the calculation.
const BadInput BAD_INPUTS[] = {
    {"PressureNaN", [] { BoilerInputs.dPressure = NaN; }, MODEL_INPUT_NOT_A_NUMBER},
    {"PressureInfinite", [] { BoilerInputs.dPressure = INF; }, MODEL_INPUT_NOT_A_NUMBER},
    {"GrateAreaNaN", [] { BoilerInputs.dGrateArea = NaN; }, MODEL_INPUT_NOT_A_NUMBER},
    {"FireboxAreaNaN", [] { BoilerInputs.dFireboxArea = NaN; }, MODEL_INPUT_NOT_A_NUMBER},
    {"CalorificValueNaN", [] { BoilerInputs.dCalorificValue = NaN; }, MODEL_INPUT_NOT_A_NUMBER},
    {"ExcessAirNaN", [] { BoilerInputs.dExcessAir = NaN; }, MODEL_INPUT_NOT_A_NUMBER},
    {"GrateLoadingNaN", [] { BoilerInputs.dGrateLoading = NaN; }, MODEL_INPUT_NOT_A_NUMBER},
    {"TubeLengthNaN", [] { BoilerInputs.dTubeLength = NaN; }, MODEL_INPUT_NOT_A_NUMBER},
    {"TubeBoreNaN", [] { BoilerInputs.dTubeBore = NaN; }, MODEL_INPUT_NOT_A_NUMBER},
    {"CoalSizeNaN", [] { BoilerInputs.dCoalSize = NaN; }, MODEL_INPUT_NOT_A_NUMBER},
    {"FirebedDepthNaN", [] { BoilerInputs.dFirebedDepth = NaN; }, MODEL_INPUT_NOT_A_NUMBER},
    {"NozzleDiaNaN", [] { BoilerInputs.dNozzleDia = NaN; }, MODEL_INPUT_NOT_A_NUMBER},
    {"ChokeDiaNaN", [] { BoilerInputs.dChokeDia = NaN; }, MODEL_INPUT_NOT_A_NUMBER},
    {"TubeBoreZero", [] { BoilerInputs.dTubeBore = 0; }, MODEL_TUBE_BORE_ZERO},
    {"TubeBoreMinusZero", [] { BoilerInputs.dTubeBore = -0.0; }, MODEL_TUBE_BORE_ZERO},
};

class ModelInputTest : public testing::TestWithParam<BadInput> {};

TEST_P(ModelInputTest, FailsWithTheReasonThatNamesTheInput) {
    // The table is filled in memory first, so that a missing steam table cannot be the reason for
    // a failure.
    FillSteamTable();
    SetTypicalDesign();
    BoilerResults = {};
    // Comes after the typical design is set, so the fault is the one departure from a design that
    // otherwise runs through.
    GetParam().apply();
    double draught = 0;
    double blastpipe = 0;
    const ModelStatus status = RunModels(&draught, &blastpipe);
    // Prints the text of the status that came back, which tells which cause was reported instead
    // of the expected one.
    EXPECT_EQ(status, GetParam().status) << ModelFailureText(status);
}

// The prefix names this suite TypicalDesign/ModelInputTest, so the plain TEST below can carry the
// same name without sharing the fixture.
INSTANTIATE_TEST_SUITE_P(TypicalDesign, ModelInputTest, testing::ValuesIn(BAD_INPUTS), CaseName());

// The later models, each given a value that an earlier one left not a number.
TEST(ModelInputTest, LaterModelsRefuseAResultThatIsNotANumber) {
    FillSteamTable();
    SetTypicalDesign();
    BoilerResults = {};
    double draught = 0;
    double blastpipe = 0;
    // Has to stop the test on failure, because everything below starts from the results of this
    // run.
    ASSERT_EQ(RunModels(&draught, &blastpipe), MODEL_OK);
    // Put back before each new fault, so that every refusal comes from a single bad value and not
    // from the one before.
    const BoilerResults_t good = BoilerResults;

    // Set directly in the results, since a NaN input would already stop RunModels with a failure.
    // Both models called next must check this temperature themselves.
    BoilerResults.dTubeInletTemp = NaN;
    EXPECT_EQ(CalcTubes(), MODEL_INPUT_NOT_A_NUMBER);
    EXPECT_EQ(CalcGasPressureLosses(), MODEL_INPUT_NOT_A_NUMBER);
    BoilerResults = good;
    BoilerResults.dEvaporation = NaN;
    EXPECT_EQ(CalcDraught(&draught), MODEL_INPUT_NOT_A_NUMBER);
    EXPECT_EQ(CalcBlastpipePressure(&blastpipe), MODEL_INPUT_NOT_A_NUMBER);
    BoilerResults = good;
    BoilerResults.dSteamEnthalpy = NaN;
    EXPECT_EQ(CalcBlastpipePressure(&blastpipe), MODEL_INPUT_NOT_A_NUMBER);
    BoilerResults = good;
    // Stays last: restoring the results would not undo this change to the inputs. The results are
    // good at this point, so the gas losses must notice the zero bore on their own.
    BoilerInputs.dTubeBore = 0;
    EXPECT_EQ(CalcGasPressureLosses(), MODEL_TUBE_BORE_ZERO);
}

}  // namespace
