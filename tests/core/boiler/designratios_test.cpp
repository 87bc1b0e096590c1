// The design ratios against figures worked by hand and a published factor of adhesion, and the
// ratios that have no divisor.
#include "designratios.h"

#include "casename.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using test_case::PrintTo;

// 100 tubes of 2 in bore and 20 flues of 5 in, each with 4 elements of 1 in, 12 ft long; a
// 30 sq ft grate, 150 sq ft of firebox, 250 psig; 147,840 lb on a nominal 39,080 lb.
DesignRatioInputs RoundDesign() {
    DesignRatioInputs in;
    in.tubes = 100;
    in.tubeBoreIn = 2;
    in.tubeLengthIn = 144;
    in.flues = 20;
    in.flueBoreIn = 5;
    in.passesPerFlue = 4;
    in.elementOdIn = 1;
    in.fireboxAreaSqIn = 150 * 144;
    in.grateAreaSqIn = 30 * 144;
    in.pressurePsig = 250;
    in.adhesiveWeightLb = 147840;
    in.nominalEffortLb = 39080;
    return in;
}

struct RatioCase {
    const char *name;
    DesignRatio ratio;
    double expected;
};

class RoundDesignRatios : public testing::TestWithParam<RatioCase> {};

TEST_P(RoundDesignRatios, MatchTheFiguresWorkedByHand) {
    const RatioCase &c = GetParam();
    const DesignRatios ratios = CalculateDesignRatios(RoundDesign());
    ASSERT_TRUE(ratios.known[c.ratio]);
    const double error = std::fabs(ratios.value[c.ratio] - c.expected) / c.expected;
    EXPECT_LT(error, 1e-4) << ratios.value[c.ratio] << " against " << c.expected;
}

// Tubes 100 pi 2 x 144 / 144 = 200 pi; flues 20 pi 5 = 100 pi; free gas area 100 pi + 20 pi
// (25 - 4) / 4 = 205 pi sq in over 4320 sq in of grate.
INSTANTIATE_TEST_SUITE_P(
    Ratios, RoundDesignRatios,
    testing::Values(RatioCase{"TubeSurface", RATIO_TUBE_SURFACE, 200 * M_PI},
                    RatioCase{"FlueSurface", RATIO_FLUE_SURFACE, 100 * M_PI},
                    RatioCase{"EvaporativeSurface", RATIO_EVAPORATIVE_SURFACE, 150 + 300 * M_PI},
                    RatioCase{"GrateArea", RATIO_GRATE_AREA, 30},
                    RatioCase{"SurfaceToGrate", RATIO_SURFACE_TO_GRATE, (150 + 300 * M_PI) / 30},
                    RatioCase{"FireboxToGrate", RATIO_FIREBOX_TO_GRATE, 5},
                    RatioCase{"TubeLengthToBore", RATIO_TUBE_LENGTH_TO_BORE, 72},
                    RatioCase{"FreeGasArea", RATIO_FREE_GAS_AREA, 100 * 205 * M_PI / 4320},
                    RatioCase{"GrateTimesPressure", RATIO_GRATE_PRESSURE, 7500},
                    // Published: 3.78 for 147,840 lb on 39,080 lb.
                    RatioCase{"FactorOfAdhesion", RATIO_FACTOR_OF_ADHESION, 3.7830}),
    CaseName());

struct UnknownCase {
    const char *name;
    double DesignRatioInputs::*zeroed;
    std::vector<DesignRatio> unknown;
};

class RatiosWithoutADivisor : public testing::TestWithParam<UnknownCase> {};

TEST_P(RatiosWithoutADivisor, AreUnknownAndTheOthersStand) {
    const UnknownCase &c = GetParam();
    DesignRatioInputs in = RoundDesign();
    in.*c.zeroed = 0;
    const DesignRatios ratios = CalculateDesignRatios(in);
    for (int r = 0; r < DESIGN_RATIOS; ++r) {
        const bool unknown =
            std::find(c.unknown.begin(), c.unknown.end(), static_cast<DesignRatio>(r)) !=
            c.unknown.end();
        EXPECT_EQ(ratios.known[r], !unknown) << "ratio " << r;
        EXPECT_TRUE(std::isfinite(ratios.value[r])) << "ratio " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Divisors, RatiosWithoutADivisor,
    testing::Values(
        UnknownCase{"NoGrate",
                    &DesignRatioInputs::grateAreaSqIn,
                    {RATIO_SURFACE_TO_GRATE, RATIO_FIREBOX_TO_GRATE, RATIO_FREE_GAS_AREA}},
        UnknownCase{"NoTubeBore", &DesignRatioInputs::tubeBoreIn, {RATIO_TUBE_LENGTH_TO_BORE}},
        UnknownCase{"NoAdhesiveWeight",
                    &DesignRatioInputs::adhesiveWeightLb,
                    {RATIO_FACTOR_OF_ADHESION}},
        UnknownCase{"NoNominalEffort",
                    &DesignRatioInputs::nominalEffortLb,
                    {RATIO_FACTOR_OF_ADHESION}},
        // Without flues the flue surface is nothing, not unknown.
        UnknownCase{"NoFlues", &DesignRatioInputs::flues, {}}),
    CaseName());

}  // namespace
