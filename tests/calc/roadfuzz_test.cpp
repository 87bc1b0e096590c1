// Designs, firing data and speeds drawn at random through the boiler calculation and the
// cylinder model: every run ends, and every figure it shows is a number (the water rate none
// only where there is no power), or the design's failure is named.
#include "calcfixture.h"
#include "designcalc.h"
#include "fieldtext.h"
#include "roadcalc.h"
#include "sample_designs.h"

#include <cmath>
#include <iterator>
#include <random>

namespace {

using RoadFuzzTest = CalcFolderTest;

TEST_F(RoadFuzzTest, EveryFigureShownIsANumber) {
    std::mt19937 random(20270105);
    auto between = [&random](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    constexpr int CASES = 80;
    constexpr int MOST_SPEEDS = 30;
    int calculated = 0;
    for (int n = 0; n < CASES; ++n) {
        LocoRecord record = SAMPLE_DESIGNS[static_cast<size_t>(n) % std::size(SAMPLE_DESIGNS)];
        record.dPressure *= between(0.3, 1.8);
        record.dCylinderBore *= between(0.5, 1.6);
        record.dPistonStroke *= between(0.6, 1.5);
        record.dDrivingWheelDia *= between(0.5, 1.6);
        record.dNozzleDia *= between(0.4, 2.5);
        record.dAdhesiveWeight *= n % 5 == 0 ? 0 : between(0.2, 2);
        FiringData firing;
        const double values[FIRING_INPUTS] = {between(0.5, 2.5), between(2, 12), 13000, 1.0, 50,
                                              between(5, 150)};
        for (int i = 0; i < FIRING_INPUTS; ++i) {
            char text[FIELD_TEXT_SIZE];
            FormatFieldNumber(values[i], 2, text);
            firing[i] = {text, ParseFieldNumber(text)};
        }
        RoadOptions options;
        options.fromMph = std::floor(between(0, 20));
        options.toMph = options.fromMph + between(0, 150);
        options.stepMph = std::max(between(1, 20), (options.toMph - options.fromMph) / MOST_SPEEDS);
        options.curves = n % 8 == 0;
        const DesignResult result = CalculateDesign(record, firing, true);
        const RoadResult road = CalculateRoad(record, RoadSourceOf(result), options);
        SCOPED_TRACE("case " + std::to_string(n));
        if (!road.done) {
            EXPECT_FALSE(road.error.empty());
            continue;
        }
        ++calculated;
        const RoadPerformance &perf = road.performance;
        EXPECT_TRUE(std::isfinite(perf.maxIhp) && std::isfinite(road.cardFactor) &&
                    std::isfinite(road.evaporationLbHr) && std::isfinite(road.steamTempC));
        EXPECT_EQ(std::isfinite(perf.maxIhpWaterRate), perf.maxIhp > 0);
        for (const std::vector<RoadPoint> *points : {&perf.points, &road.curve}) {
            for (const RoadPoint &p : *points) {
                for (const double figure :
                     {p.speedMph, p.pistonSpeedFtMin, p.cutOff, p.chestPressurePsia,
                      p.admissionPressurePsia, p.backPressurePsia, p.mepPsi, p.tractiveEffortLb,
                      p.ihp, p.steamLbHr}) {
                    ASSERT_TRUE(std::isfinite(figure)) << "at " << p.speedMph << " mph";
                }
                EXPECT_EQ(std::isfinite(p.waterRate), p.ihp > 0) << "at " << p.speedMph << " mph";
                EXPECT_GE(p.tractiveEffortLb, 0);
            }
        }
    }
    EXPECT_GT(calculated, CASES / 2) << "most cases calculate";
}

}  // namespace
