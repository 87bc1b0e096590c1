// The firetube model: the gas viscosity law, the step count of the march, the Stanton number by
// regime and step, and the failures.
#include "firetubes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "boilerstate.h"
#include "casename.h"
#include "gasviscosity.h"
#include "recordsnapshot.h"
#include "shown.h"
#include "typicaldesign.h"

namespace {

using test_case::PrintTo;

// The tolerance is per case: the reference point has to match almost exactly, while the figure for
// air is rounded and passes anywhere from 1.75e-5 to 1.85e-5.
struct ViscosityCase {
    const char *name;
    double temp;      // deg C
    double expected;  // Pa s
    double tolerance;
};

class GasViscosityTest : public testing::TestWithParam<ViscosityCase> {};

TEST_P(GasViscosityTest, FollowsSutherlandsLaw) {
    EXPECT_NEAR(GasViscosity(GetParam().temp), GetParam().expected, GetParam().tolerance);
}

INSTANTIATE_TEST_SUITE_P(Temperatures, GasViscosityTest,
                         testing::Values(ViscosityCase{"Reference", 327, 3.01e-5, 1e-15},
                                         ViscosityCase{"Air", 20, 1.8e-5, 0.05e-5}),
                         CaseName());

// 121 tubes of 2 in bore and 228 in length, the gas entering at 1200 deg C over water at
// 200 deg C.
class TubesTest : public testing::Test {
protected:
    // The saturation temperature, gas flow and inlet temperature are normally left in the records
    // by the firebed and firebox models. Setting them by hand lets CalcTubes run alone, without
    // the steam table. They come after SetTypicalDesign and the clearing of the results, which
    // could overwrite them.
    void SetUp() override {
        SetTypicalDesign();
        BoilerResults = {};
        BoilerInputs.dSatTemp = 200;
        BoilerResults.dGasFlow = 2.4;
        BoilerResults.dTubeInletTemp = 1200;
    }
};

// The expected count is an int because the longest case, 32768 steps, does not fit in an int16_t.
struct StepCase {
    const char *name;
    double length;  // in
    double bore;    // in
    int steps;
};

class TubeStepsTest : public TubesTest, public testing::WithParamInterface<StepCase> {};

// N + 1 steps, N the quotient of the lengths in metres truncated toward zero.
TEST_P(TubeStepsTest, MarchesOneStepMoreThanWholeBoresInTheTube) {
    BoilerInputs.dTubeLength = GetParam().length;
    BoilerInputs.dTubeBore = GetParam().bore;
    int steps = 0;
    ASSERT_EQ(CalcTubes(&steps), MODEL_OK);
    EXPECT_EQ(steps, GetParam().steps);
}

// 120 / 1.2 gives 100 and so 101 steps, but 200 / 2, with both lengths first converted to metres,
// comes out just under 100, is cut to 99 and gives 100. Truncation toward zero also takes -0.5 to
// 0, so that a slightly negative length still gets one step. 32767.5 gives 32767 + 1, the highest
// count tested to pass; one bore more fails in TubesFailureTest.
INSTANTIATE_TEST_SUITE_P(Lengths, TubeStepsTest,
                         testing::Values(StepCase{"QuotientOf100", 120, 1.2, 101},
                                         StepCase{"QuotientJustUnder100", 200, 2, 100},
                                         StepCase{"ShorterThanABore", 0.5, 1, 1},
                                         StepCase{"NegativeShorterThanABore", -0.5, 1, 1},
                                         StepCase{"LongestIn16Bits", 32767.5, 1, 32768}),
                         CaseName());

// Each result is held twice: as a full figure, which catches any change in the arithmetic, and as
// the rounded text a user would read.
struct MarchCase {
    const char *name;
    double gasFlow;         // kg/s
    double smokeboxTemp;    // deg C
    double outletReynolds;  // of the last step
    const char *shownSmokeboxTemp;
    const char *shownOutletReynolds;
};

class TubeMarchTest : public TubesTest, public testing::WithParamInterface<MarchCase> {};

// Figures worked by hand for 115 steps down the tube, in each regime of the outlet.
TEST_P(TubeMarchTest, GivesTheWorkedSmokeboxTemperatureAndOutletReynoldsNumber) {
    const MarchCase &c = GetParam();
    BoilerResults.dGasFlow = c.gasFlow;
    ASSERT_EQ(CalcTubes(), MODEL_OK);
    EXPECT_NEAR(BoilerResults.dSmokeboxTemp / c.smokeboxTemp, 1, 1e-12);
    EXPECT_NEAR(BoilerResults.dTubeReynolds / c.outletReynolds, 1, 1e-12);
    EXPECT_EQ(Shown(BoilerResults.dSmokeboxTemp, 1), c.shownSmokeboxTemp);
    EXPECT_EQ(Shown(BoilerResults.dTubeReynolds, 2), c.shownOutletReynolds);
}

// The outlet Reynolds number picks the regime: 15880 is above 10000, 6557 lies midway in the
// blend, and 2577 is just past 2000, where the laminar value still has a weight of about 0.93.
// Viscosity falls as the gas cools, so the number rises along the tube and an earlier step may be
// in a lower regime than the last.
INSTANTIATE_TEST_SUITE_P(Flows, TubeMarchTest,
                         testing::Values(MarchCase{"Turbulent", 2.4, 361.38786448087575,
                                                   15880.680978670362, "361.4", "15880.68"},
                                         MarchCase{"Blend", 1.0, 370.307405942176,
                                                   6557.1001702494095, "370.3", "6557.10"},
                                         MarchCase{"NearLaminar", 0.4, 388.3812600359451,
                                                   2576.703795942009, "388.4", "2576.70"}),
                         CaseName());

// With no temperature difference between gas and water no step moves any heat, so the result is
// exactly 200 and needs no tolerance.
TEST_F(TubesTest, GasEnteringAtTheSteamTemperatureLeavesUnchanged) {
    BoilerResults.dTubeInletTemp = 200;
    ASSERT_EQ(CalcTubes(), MODEL_OK);
    EXPECT_EQ(BoilerResults.dSmokeboxTemp, 200);
}

// A tube shorter than one bore gets one step, taken at the inlet temperature.
TEST_F(TubesTest, ReynoldsNumberIsThatOfTheLastStepAtItsStartTemperature) {
    BoilerInputs.dTubeLength = 1;
    ASSERT_EQ(CalcTubes(), MODEL_OK);
    // Repeats the model's arithmetic for an exact comparison, so the rounded pi and the order of
    // operations matter; M_PI here would change the last digits. The bore is 0.0508 m, the area of
    // the 121 tubes about 0.245 square metres, and G about 9.79 kg per square metre and second.
    const double d = 2 / 39.37;
    const double G = 2.4 / (121 * 3.14159 / 4 * d * d);
    EXPECT_EQ(BoilerResults.dTubeReynolds, G * d / GasViscosity(1200));
    // Shows that the gas did cool within the step, so the Reynolds number above really belongs to
    // the start of the step and not to its end.
    EXPECT_LT(BoilerResults.dSmokeboxTemp, 1200);
}

// Between the bounds the weight is (10000 - Re) / 8000: 4000 gives 0.75 and 6000 gives 0.5.
struct RegimeCase {
    const char *name;
    double reynolds;
    double laminarWeight;  // of the laminar value at 2000, against the turbulent one at 10000
};

class TubeRegimeTest : public TubesTest, public testing::WithParamInterface<RegimeCase> {};

TEST_P(TubeRegimeTest, BlendsLaminarAt2000AndTurbulentAt10000) {
    const RegimeCase &c = GetParam();
    // These steps have different turbulent entrance factors, 2.0, 1.35 and 1.1, so a step number
    // that is not passed on shows up.
    for (int step : {1, 5, 20}) {
        for (double ratio : {0.7, 1.9}) {
            SCOPED_TRACE(testing::Message() << "step " << step << ", viscosity ratio " << ratio);
            double expected;
            // Weights of exactly 1 and 0 mark the pure regimes, where the coefficient is taken at
            // the case's own Reynolds number. At 2000 and 10000 themselves this agrees with the
            // blend, so there is no jump at either bound.
            if (c.laminarWeight == 1) {
                expected = LaminarTubeCoefficient(c.reynolds, ratio, step);
            } else if (c.laminarWeight == 0) {
                expected = TurbulentTubeCoefficient(c.reynolds, step);
            } else {
                // Inside the blend both coefficients stay fixed at the bounds and the Reynolds
                // number acts only through the weight. The viscosity ratio enters through the
                // laminar part alone.
                expected = c.laminarWeight * LaminarTubeCoefficient(2000, ratio, step) +
                           (1 - c.laminarWeight) * TurbulentTubeCoefficient(10000, step);
            }
            EXPECT_DOUBLE_EQ(TubeHeatCoefficient(c.reynolds, ratio, step), expected);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reynolds, TubeRegimeTest,
    testing::Values(RegimeCase{"Laminar", 900, 1}, RegimeCase{"LaminarBound", 2000, 1},
                    RegimeCase{"Mean", 6000, 0.5}, RegimeCase{"QuarterWay", 4000, 0.75},
                    RegimeCase{"TurbulentBound", 10000, 0}, RegimeCase{"Turbulent", 40000, 0}),
    CaseName());

struct EntranceCase {
    const char *name;
    int step;
    double factor;
};

class TurbulentEntranceTest : public testing::TestWithParam<EntranceCase> {};

TEST_P(TurbulentEntranceTest, UsesTheFactorOfTheStep) {
    // The Stanton number far from the inlet, for a Prandtl number of 0.7: about 0.00318 at a
    // Reynolds number of 20000. The entrance factor multiplies it, so step 1 gives about 0.00637.
    const double developed = 0.02 * std::pow(20000, -0.2) * std::pow(0.7, -0.4);
    EXPECT_DOUBLE_EQ(TurbulentTubeCoefficient(20000, GetParam().step),
                     GetParam().factor * developed);
}

// The factor falls from 2.0 to 1.1 at step 10 and then stays there. Steps 11 and 32768 check that
// later steps, up to the longest march, keep the last factor.
INSTANTIATE_TEST_SUITE_P(
    Steps, TurbulentEntranceTest,
    testing::Values(EntranceCase{"Step1", 1, 2.0}, EntranceCase{"Step2", 2, 2.0},
                    EntranceCase{"Step3", 3, 1.7}, EntranceCase{"Step4", 4, 1.45},
                    EntranceCase{"Step5", 5, 1.35}, EntranceCase{"Step6", 6, 1.27},
                    EntranceCase{"Step7", 7, 1.2}, EntranceCase{"Step8", 8, 1.15},
                    EntranceCase{"Step9", 9, 1.12}, EntranceCase{"Step10", 10, 1.1},
                    EntranceCase{"Step11", 11, 1.1}, EntranceCase{"Step32768", 32768, 1.1}),
    CaseName());

struct LaminarCase {
    const char *name;
    double reynolds;
    int step;
    double nusselt;
    double tolerance;
};

class LaminarNusseltTest : public TubesTest, public testing::WithParamInterface<LaminarCase> {};

// With the gas as viscous as at the wall the correction is 1, so St x Re x Pr is Nu.
TEST_P(LaminarNusseltTest, FollowsTheEntranceLengthGroup) {
    const LaminarCase &c = GetParam();
    const double St = LaminarTubeCoefficient(c.reynolds, 1, c.step);
    EXPECT_NEAR(St * c.reynolds * 0.7, c.nusselt, c.tolerance);
}

// X is 2 x step / (Re x 0.7), so it grows down the tube: at a Reynolds number of 100, step 1 gives
// 0.029 and step 8 gives 16 / 70. By then the Nusselt number has dropped to its constant 3.66. The
// first case has so small an X that a lower limit replaces it, which caps the Nusselt number near
// 11.3.
INSTANTIATE_TEST_SUITE_P(
    LengthGroup, LaminarNusseltTest,
    testing::Values(LaminarCase{"RaisedToLowerLimit", 2000, 1, 11.3, 0.05},  // X = 2 / 1400
                    LaminarCase{"Entrance", 100, 1, 5.0476, 1e-4},           // X = 2 / 70
                    LaminarCase{"FullyDeveloped", 100, 8, 3.66, 1e-12}),     // X = 0.229
    CaseName());

// The laminar value rises with the 0.14th power of the gas's viscosity over the wall's.
TEST_F(TubesTest, LaminarValueFollowsTheViscosityAtTheWall) {
    const double atWall = LaminarTubeCoefficient(1500, 1, 4);
    // Doubling the ratio raises the value by about 10 per cent, since 2 to the power 0.14 is
    // 1.102.
    EXPECT_DOUBLE_EQ(LaminarTubeCoefficient(1500, 2, 4), atWall * std::pow(2, 0.14));
    EXPECT_LT(LaminarTubeCoefficient(1500, 0.5, 4), atWall);
}

struct TubesFailure {
    const char *name;
    double gasFlow;  // kg/s
    double length;   // in
    double bore;     // in
    int16_t tubes;
    ModelStatus status;
};

class TubesFailureTest : public TubesTest, public testing::WithParamInterface<TubesFailure> {};

TEST_P(TubesFailureTest, ReturnsTheReasonAndWritesNothing) {
    const TubesFailure &c = GetParam();
    BoilerInputs.dTubeLength = c.length;
    BoilerInputs.dTubeBore = c.bore;
    BoilerInputs.nTubes = c.tubes;
    // Marking overwrites the values from SetUp that CalcTubes reads, so they are set again below,
    // and the snapshot is taken last to include them. Marking any later would spoil the inputs of
    // the case.
    MarkResults();
    BoilerInputs.dSatTemp = 200;
    BoilerResults.dTubeInletTemp = 1200;
    BoilerResults.dGasFlow = c.gasFlow;
    const RecordsSnapshot before;
    int steps = -1;
    EXPECT_EQ(CalcTubes(&steps), c.status);
    EXPECT_TRUE(before.Unchanged());
    EXPECT_EQ(steps, -1);
}

// A length of -228 over a bore of 2 gives -114 + 1 steps, so there is nothing to march, and
// 32768.5 over 1 gives 32769, one step too many. With no tubes the flow area is zero, and the gas
// flow divided by it is not finite.
INSTANTIATE_TEST_SUITE_P(
    Inputs, TubesFailureTest,
    testing::Values(TubesFailure{"NoGasFlow", 0, 228, 2, 121, MODEL_GAS_FLOW_NOT_POSITIVE},
                    TubesFailure{"NegativeGasFlow", -2.4, 228, 2, 121, MODEL_GAS_FLOW_NOT_POSITIVE},
                    TubesFailure{"StepsBeyond16Bits", 2.4, 32768.5, 1, 121, MODEL_TUBES_TOO_LONG},
                    TubesFailure{"NoBore", 2.4, 228, 0, 121, MODEL_TUBE_BORE_ZERO},
                    TubesFailure{"NegativeLength", 2.4, -228, 2, 121, MODEL_TUBES_NO_STEP},
                    TubesFailure{"NoTubes", 2.4, 228, 2, 0, MODEL_TUBES_NOT_FINITE}),
    CaseName());

}  // namespace
