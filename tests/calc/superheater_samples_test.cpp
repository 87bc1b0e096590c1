// The superheater model without flues against the first model, over the sample designs and
// several firing sets: the same figures, bit for bit, wherever both complete and no tube step
// would carry the gas below the saturation temperature.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "boilercalc.h"
#include "boilerstate.h"
#include "designcalc.h"
#include "designfile.h"
#include "steamtable.h"
#include "superheatermodel.h"

namespace {

struct Firing {
    double coal, depth, cv, ratio, excess, loading;
};

const Firing FIRINGS[] = {
    {1.25, 8, 13000, 1.0, 50, 25},  {1.25, 8, 13000, 1.0, 50, 100}, {0.5, 4, 12000, 0.9, 30, 10},
    {2, 10, 14000, 0.95, 80, 60},   {1.5, 6, 13000, 1.0, 50, 150},
};

TEST(SuperheaterSamplesTest, WithoutFluesGivesTheFirstModelsFigures) {
    ASSERT_TRUE(LoadSteamTable(KORVEL_STEAM_FILE));
    std::vector<LocoRecord> records;
    std::string error;
    ASSERT_TRUE(ReadDesignFile(KORVEL_SAMPLE_DB, records, error)) << error;
    int compared = 0;
    for (const LocoRecord &record : records) {
        const DesignInputs design = ReadDesignInputs(record);
        if (!design.boilerMissing.empty()) {
            continue;
        }
        for (const Firing &f : FIRINGS) {
            BoilerInputs = design.boiler;
            BoilerInputs.dFlueCount = 0;
            BoilerInputs.dCoalSize = f.coal;
            BoilerInputs.dFirebedDepth = f.depth;
            BoilerInputs.dCalorificValue = f.cv;
            BoilerInputs.dGasFireRatio = f.ratio;
            BoilerInputs.dExcessAir = f.excess;
            BoilerInputs.dGrateLoading = f.loading;
            const std::string where = design.name + " at " + std::to_string(f.loading);
            const SuperheaterStatus second = CalculateSuperheaterPerformance();
            const ModelStatus first = CalculateBoilerPerformance();
            if (first != MODEL_OK || BoilerResults.dSmokeboxTemp < BoilerInputs.dSatTemp) {
                continue;  // where the document lets the two part
            }
            ASSERT_EQ(second, SUPERHEATER_OK) << where << ": " << SuperheaterError;
            const BoilerResults_t &a = BoilerResults;
            const SuperheaterResults_t &b = SuperheaterResults;
            EXPECT_EQ(b.dEvaporation, a.dEvaporation) << where;
            EXPECT_EQ(b.dSmokeboxTemp, a.dSmokeboxTemp) << where;
            EXPECT_EQ(b.dTubeOutletTemp, a.dSmokeboxTemp) << where;
            EXPECT_EQ(b.dFlueOutletTemp, a.dSmokeboxTemp) << where;
            EXPECT_EQ(b.dHeatToSteam, a.dHeatToSteam) << where;
            EXPECT_EQ(b.dEfficiency, a.dEfficiency) << where;
            EXPECT_EQ(b.dFireboxVacuum, -a.dFireboxVacuum) << where;
            EXPECT_EQ(b.dSmokeboxVacuum, -a.dSmokeboxVacuum) << where;
            EXPECT_EQ(b.dDraught, a.dDraught) << where;
            EXPECT_EQ(b.dBlastpipePressure, a.dBlastpipePressure) << where;
            EXPECT_EQ(b.dSteamTemp, BoilerInputs.dSatTemp) << where;
            EXPECT_EQ(b.dFlueShare, 0) << where;
            EXPECT_EQ(b.dSuperheaterHeat, 0) << where;
            EXPECT_EQ(b.dFireTemp, a.dFireTemp) << where;
            EXPECT_EQ(b.dTubeInletTemp, a.dTubeInletTemp) << where;
            compared = compared + 1;
        }
    }
    EXPECT_GT(compared, 20);  // the sample designs are calculated, not all skipped
}

}  // namespace
