// The gas-side pressure losses against figures worked by hand, the friction law at its bound,
// and the failures.
#include "gaslosses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "boilerstate.h"
#include "casename.h"
#include "recordsnapshot.h"
#include "shown.h"
#include "typicaldesign.h"

namespace {

using test_case::PrintTo;

// 121 tubes of 2 in bore and 228 in length, 5940 sq in of grate, 2 in coal in a 6 in bed.
class GasLossesTest : public testing::Test {
protected:
    void SetUp() override {
        SetTypicalDesign();
        BoilerResults = {};
    }
};

struct LossCase {
    const char *name;
    double gasFlow;       // kg/s
    double inletTemp;     // deg C, into the tubes
    double smokeboxTemp;  // deg C
    double fireGasTemp;   // deg C
    double tubeLoss;      // Pa
    double firebedLoss;   // Pa
    const char *shownFireboxVacuum;
    const char *shownSmokeboxVacuum;
};

class GasLossesWorkedTest : public GasLossesTest, public testing::WithParamInterface<LossCase> {};

TEST_P(GasLossesWorkedTest, GivesTheWorkedLossesAndVacuums) {
    const LossCase &c = GetParam();
    BoilerResults.dGasFlow = c.gasFlow;
    BoilerResults.dTubeInletTemp = c.inletTemp;
    BoilerResults.dSmokeboxTemp = c.smokeboxTemp;
    BoilerResults.dFireGasTemp = c.fireGasTemp;
    ASSERT_EQ(CalcGasPressureLosses(), MODEL_OK);
    EXPECT_NEAR(BoilerResults.dTubeLoss / c.tubeLoss, 1, 1e-12);
    EXPECT_NEAR(BoilerResults.dFirebedLoss / c.firebedLoss, 1, 1e-12);
    EXPECT_EQ(Shown(InchesOfWater(BoilerResults.dFirebedLoss), 2), c.shownFireboxVacuum);
    EXPECT_EQ(Shown(InchesOfWater(BoilerResults.dFirebedLoss + BoilerResults.dTubeLoss), 2),
              c.shownSmokeboxVacuum);
}

// Equal tube temperatures leave no momentum term and an entry term of 1; a gas leaving the fire
// at 20 deg C leaves no momentum term in the firebed.
INSTANTIATE_TEST_SUITE_P(
    Flows, GasLossesWorkedTest,
    testing::Values(LossCase{"Typical", 2.35, 1200, 330, 1255.29, 628.4583200704296,
                             80.12836176367416, "0.32", "2.84"},
                    LossCase{"NoTemperatureChange", 2.35, 600, 600, 20, 613.6253010358512,
                             24.32986983459747, "0.10", "2.56"},
                    LossCase{"LaminarTubes", 0.3, 600, 600, 20, 14.64158773577366,
                             0.4929348033447346, "0.00", "0.06"}),
    CaseName());

struct FrictionCase {
    const char *name;
    double reynolds;
    double factor;
};

class TubeFrictionTest : public testing::TestWithParam<FrictionCase> {};

// A tube 100 bores long.
TEST_P(TubeFrictionTest, SwitchesLawsAbove2000WithoutBlend) {
    EXPECT_NEAR(TubeFrictionFactor(GetParam().reynolds, 1, 100), GetParam().factor, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(
    Reynolds, TubeFrictionTest,
    testing::Values(FrictionCase{"LaminarAtTheBound", 2000, 0.011257381768760538},
                    FrictionCase{"TurbulentJustAbove", std::nextafter(2000.0, 3000.0),
                                 0.01181325537164764},
                    FrictionCase{"Turbulent", 10000, 0.0079}),
    CaseName());

struct LossFailure {
    const char *name;
    double gasFlow;
    double grateArea;
    int16_t tubes;
    ModelStatus status;
};

class GasLossesFailureTest : public GasLossesTest,
                             public testing::WithParamInterface<LossFailure> {};

TEST_P(GasLossesFailureTest, ReturnsTheReasonAndWritesNothing) {
    const LossFailure &c = GetParam();
    BoilerInputs.dGrateArea = c.grateArea;
    BoilerInputs.nTubes = c.tubes;
    MarkResults();
    BoilerResults.dGasFlow = c.gasFlow;
    BoilerResults.dTubeInletTemp = 1200;
    BoilerResults.dSmokeboxTemp = 330;
    BoilerResults.dFireGasTemp = 1255;
    const RecordsSnapshot before;
    EXPECT_EQ(CalcGasPressureLosses(), c.status);
    EXPECT_TRUE(before.Unchanged());
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, GasLossesFailureTest,
    testing::Values(LossFailure{"NoGasFlow", 0, 5940, 121, MODEL_GAS_FLOW_NOT_POSITIVE},
                    LossFailure{"NegativeGasFlow", -2, 5940, 121, MODEL_GAS_FLOW_NOT_POSITIVE},
                    LossFailure{"NoGrateArea", 2.35, 0, 121, MODEL_GRATE_AREA_NOT_POSITIVE},
                    LossFailure{"NoTubes", 2.35, 5940, 0, MODEL_GAS_LOSSES_NOT_FINITE}),
    CaseName());

}  // namespace
