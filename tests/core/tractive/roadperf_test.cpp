// The road performance against published figures and the rules of its three limits.
#include "roadperf.h"

#include "casename.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

using test_case::PrintTo;

// 3 cylinders 18 x 26 in, 81 in wheels, 250 psig: a published nominal effort of 33,150 lb.
RoadInputs ThreeCylinderEngine() {
    RoadInputs inputs;
    inputs.cylinders = 3;
    inputs.boreIn = 18;
    inputs.strokeIn = 26;
    inputs.wheelDiaIn = 81;
    inputs.pressurePsig = 250;
    inputs.superheated = true;
    inputs.waterRate = 20;
    inputs.adhesionFactor = 4;
    return inputs;
}

// The speed at which the engine's pistons move at pistonSpeed ft/min.
double SpeedAtPistonSpeed(const RoadInputs &inputs, double pistonSpeed) {
    return pistonSpeed * M_PI * inputs.wheelDiaIn / (176 * inputs.strokeIn);
}

struct NominalCase {
    const char *name;
    double cylinders, bore, stroke, wheel, pressure;
    double publishedLb;
};

class PublishedNominalEffort : public testing::TestWithParam<NominalCase> {};

TEST_P(PublishedNominalEffort, IsTheEffortAtStandstill) {
    const NominalCase &c = GetParam();
    RoadInputs inputs = ThreeCylinderEngine();
    inputs.cylinders = c.cylinders;
    inputs.boreIn = c.bore;
    inputs.strokeIn = c.stroke;
    inputs.wheelDiaIn = c.wheel;
    inputs.pressurePsig = c.pressure;
    inputs.evaporationLbHr = 40000;
    const RoadPerformance road = CalculateRoadPerformance(inputs, 0, 0, 5);
    EXPECT_NEAR(road.nominalTractiveEffortLb, c.publishedLb, 0.5);
    ASSERT_EQ(road.points.size(), 1u);
    EXPECT_EQ(road.points[0].tractiveEffortLb, road.nominalTractiveEffortLb);
    EXPECT_EQ(road.points[0].limit, RoadLimit::Cylinders);
    EXPECT_EQ(road.points[0].ihp, 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, PublishedNominalEffort,
                         testing::Values(NominalCase{"ThreeBy18HalfBy26On80", 3, 18.5, 26, 80,
                                                     250, 35455},
                                         NominalCase{"ThreeBy18By26On81", 3, 18, 26, 81, 250,
                                                     33150}),
                         CaseName());

TEST(RoadPerformance, GivesThePublishedCylinderLimitAtAThousandFeetAMinute) {
    RoadInputs inputs = ThreeCylinderEngine();
    inputs.evaporationLbHr = 1e6;  // a boiler that never limits
    const double speed = SpeedAtPistonSpeed(inputs, 1000);
    EXPECT_NEAR(speed, 55.61, 0.005);
    const RoadPerformance road = CalculateRoadPerformance(inputs, speed, speed, 1);
    ASSERT_EQ(road.points.size(), 1u);
    const RoadPoint &point = road.points[0];
    EXPECT_NEAR(point.pistonSpeedFtMin, 1000, 1e-9);
    EXPECT_NEAR(point.cylinderLimitLb / road.nominalTractiveEffortLb, 0.659, 1e-12);
    EXPECT_NEAR(point.tractiveEffortLb, 21846, 0.5);
    EXPECT_NEAR(point.ihp, 3240, 0.5);
    EXPECT_EQ(point.limit, RoadLimit::Cylinders);
}

TEST(RoadPerformance, GivesThePublishedFactorOfAdhesion) {
    RoadInputs inputs = ThreeCylinderEngine();
    inputs.cylinders = 2;
    inputs.boreIn = 20;
    inputs.strokeIn = 28;
    inputs.wheelDiaIn = 80;
    inputs.pressurePsig = 0;
    // 39,080 lb of nominal effort: 2 x 20^2 x 28 / 2 / 80 x 0.85 P.
    inputs.pressurePsig = 39080.0 / (2 * 400 * 28 / 2.0 / 80 * 0.85);
    inputs.adhesiveWeightLb = 147840;
    inputs.evaporationLbHr = 30000;
    const RoadPerformance road = CalculateRoadPerformance(inputs, 0, 10, 5);
    EXPECT_NEAR(road.nominalTractiveEffortLb, 39080, 1e-6);
    EXPECT_TRUE(road.hasAdhesionLimit);
    EXPECT_NEAR(road.factorOfAdhesion, 3.78, 0.005);
}

struct FactorCase {
    const char *name;
    double pistonSpeed;
    bool superheated;
    double factor;
};

class SpeedFactorTable : public testing::TestWithParam<FactorCase> {};

TEST_P(SpeedFactorTable, IsLinearBetweenRowsAndHeldBeyond) {
    const FactorCase &c = GetParam();
    EXPECT_NEAR(SpeedFactor(c.pistonSpeed, c.superheated), c.factor, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SpeedFactorTable,
    testing::Values(FactorCase{"Standstill", 0, false, 1.0},
                    FactorCase{"SaturatedHalfwayPast200", 250, false, (1.0 + 0.954) / 2},
                    FactorCase{"SuperheatedAt1000", 1000, true, 0.659},
                    FactorCase{"SaturatedAt1000", 1000, false, 0.412},
                    FactorCase{"SuperheatedLastRow", 2100, true, 0.410},
                    FactorCase{"SaturatedBeyondTheTable", 3000, false, 0.185}),
    CaseName());

// A boiler of 60,000 lb/hr at 20 lb/IHP-hr and 120,000 lb on the coupled wheels at a factor of
// 4: adhesion holds it at 10 mph, the cylinders at 30, the boiler at 60.
TEST(RoadPerformance, EachLimitGovernsWhereItIsTheLeast) {
    RoadInputs inputs = ThreeCylinderEngine();
    inputs.adhesiveWeightLb = 120000;
    inputs.evaporationLbHr = 60000;
    const RoadPerformance road = CalculateRoadPerformance(inputs, 0, 90, 5);
    ASSERT_EQ(road.points.size(), 19u);
    EXPECT_EQ(road.points[0].limit, RoadLimit::Adhesion);
    EXPECT_EQ(road.points[2].limit, RoadLimit::Adhesion);    // 10 mph
    EXPECT_EQ(road.points[6].limit, RoadLimit::Cylinders);   // 30 mph
    EXPECT_EQ(road.points[12].limit, RoadLimit::Boiler);     // 60 mph
    EXPECT_TRUE(std::isinf(road.points[0].boilerLimitLb));
    ASSERT_EQ(road.limitChangeSpeedsMph.size(), 2u);
    EXPECT_LE(road.limitChangeSpeedsMph[0], 30);
    EXPECT_GT(road.limitChangeSpeedsMph[1], 30);
    EXPECT_LE(road.limitChangeSpeedsMph[1], 60);

    double greatest = 0;
    for (const RoadPoint &point : road.points) {
        EXPECT_LE(point.tractiveEffortLb, point.adhesionLimitLb) << point.speedMph;
        EXPECT_LE(point.tractiveEffortLb, point.cylinderLimitLb) << point.speedMph;
        EXPECT_LE(point.tractiveEffortLb, point.boilerLimitLb) << point.speedMph;
        EXPECT_DOUBLE_EQ(point.ihp, point.tractiveEffortLb * point.speedMph / 375);
        greatest = std::max(greatest, point.ihp);
    }
    EXPECT_EQ(road.maxIhp, greatest);
    // Where the boiler governs, the power is what the boiler's steam gives, and its greatest is
    // where the boiler first governs, not wherever rounding puts a last bit higher.
    EXPECT_NEAR(road.points[12].ihp, 60000.0 / 20, 1e-9);
    EXPECT_EQ(road.maxIhpSpeedMph, road.limitChangeSpeedsMph[1]);
}

TEST(RoadPerformance, WithoutAnAdhesiveWeightHasNoAdhesionLimit) {
    RoadInputs inputs = ThreeCylinderEngine();
    inputs.evaporationLbHr = 60000;
    const RoadPerformance road = CalculateRoadPerformance(inputs, 0, 90, 5);
    EXPECT_FALSE(road.hasAdhesionLimit);
    EXPECT_EQ(road.factorOfAdhesion, 0);
    for (const RoadPoint &point : road.points) {
        EXPECT_NE(point.limit, RoadLimit::Adhesion) << point.speedMph;
        EXPECT_TRUE(std::isinf(point.adhesionLimitLb));
    }
}

struct RangeCase {
    const char *name;
    double from, to, step;
    int count;
};

class SpeedRange : public testing::TestWithParam<RangeCase> {};

TEST_P(SpeedRange, CountsBothEnds) {
    const RangeCase &c = GetParam();
    EXPECT_EQ(RoadSpeedCount(c.from, c.to, c.step), c.count);
}

INSTANTIATE_TEST_SUITE_P(
    Ranges, SpeedRange,
    testing::Values(RangeCase{"ZeroToNinetyByFive", 0, 90, 5, 19},
                    RangeCase{"LastStepEndsShort", 0, 90, 7, 13},
                    RangeCase{"TenthsReachTheEnd", 0, 0.3, 0.1, 4},
                    RangeCase{"OneSpeed", 40, 40, 5, 1},
                    RangeCase{"ZeroStep", 0, 90, 0, 0},
                    RangeCase{"NegativeStep", 0, 90, -5, 0},
                    RangeCase{"Reversed", 90, 0, 5, 0},
                    RangeCase{"NotANumber", 0, NAN, 5, 0},
                    RangeCase{"MoreSpeedsThanAnIntHolds", 0, 1e300, 1e-300, INT_MAX},
                    RangeCase{"EndlessRange", 0, INFINITY, 5, INT_MAX}),
    CaseName());

}  // namespace
