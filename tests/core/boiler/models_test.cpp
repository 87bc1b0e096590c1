// The models run one after another on a typical full-size design, as the boiler calculation
// runs them.
#include <gtest/gtest.h>

#include "boilerstate.h"
#include "shown.h"
#include "steamfixture.h"
#include "typicaldesign.h"

namespace {

TEST(ModelsTest, TypicalDesignRunsThroughEveryModel) {
    FillSteamTable();
    SetTypicalDesign();
    BoilerResults = {};
    double draught = 0;
    double blastpipe = 0;
    ASSERT_EQ(RunModels(&draught, &blastpipe), MODEL_OK);

    const BoilerResults_t &r = BoilerResults;
    EXPECT_EQ(Shown(r.dFireTemp, 0), "1255");
    EXPECT_EQ(r.dFireGasTemp, r.dFireTemp);
    EXPECT_EQ(r.dTubeInletTemp,
              BoilerInputs.dGasFireRatio * r.dFireTemp - r.dConvectiveHeat / r.dGasFlow);
    EXPECT_GT(r.dSmokeboxTemp, BoilerInputs.dSatTemp);
    EXPECT_LT(r.dSmokeboxTemp, r.dTubeInletTemp);
    EXPECT_GT(r.dTubeLoss, 0);
    EXPECT_GT(r.dFirebedLoss, 0);
    EXPECT_GT(r.dEvaporation, 0);
    EXPECT_GT(draught, 0);
    EXPECT_GT(blastpipe, 0.1013);
}

}  // namespace
