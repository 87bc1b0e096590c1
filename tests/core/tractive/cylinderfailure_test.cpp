// Every failure of the cylinder model, with its message, on the worked designs.
#include "cylindermodel.h"

#include "casename.h"
#include "cylinderdesigns.h"
#include "cylinderfailure.h"
#include "cylindersteam.h"
#include "valveevents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

using test_case::PrintTo;

// Breaks one working design in one way per case and checks the exact message that comes back.
// CalculateCylinderRoad reports a failure in its result's error, while the parts beneath it, such
// as Solve, EventsOfCutOff and SaturationAt, throw CylinderFailure, so the plain tests at the end
// call those directly and catch it. Everything here needs the steam table loaded first. NaN and
// infinity are among the inputs because they must be refused like any other bad number.
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double INFINITE = std::numeric_limits<double>::infinity();

// One way to fail: change edits the design and the assumptions in place before the run, and the
// three speeds are the range asked for. Cases whose fault lies in the speeds leave change empty.
struct FailureCase {
    const char *name;
    std::function<void(CylinderDesign &, CylinderAssumptions &)> change;
    double fromMph, toMph, stepMph;
    const char *message;
};

// Loads the table before each case, so a case can run alone or in any order.
class CylinderFailureTest : public testing::TestWithParam<FailureCase> {
protected:
    void SetUp() override { LoadShippedSteamTable(); }
};

TEST_P(CylinderFailureTest, EndsTheDesignWithItsMessage) {
    const FailureCase &c = GetParam();
    // Design A calculates without error as it stands, so the message can only come from what the
    // case changes or from its speeds.
    CylinderDesign design = WorkedDesignA();
    CylinderAssumptions assumptions;
    c.change(design, assumptions);
    const CylinderRoad result =
        CalculateCylinderRoad(design, assumptions, c.fromMph, c.toMph, c.stepMph);
    EXPECT_EQ(result.error, c.message);
    // A failure leaves no points behind, not even those of speeds that came before it.
    EXPECT_TRUE(result.road.points.empty());
}

using D = CylinderDesign;
using A = CylinderAssumptions;

// Many cases sit right on a limit to pin which ends are open: clearance 0.5, lead 0 and exhaust
// lap 1 are all refused. BoreBeforePressure breaks two inputs and expects the bore, which fixes
// the order of the checks. PressureBeyondTable gives 4000 + 14.7 = 4014.7 psia, shown as 4015.
// TooManySpeeds asks for 100 / 0.001 = 100000 steps against a limit of 10000. NoChestPressure uses
// a single speed: design A's chest loses about 0.255 psi per mph, so 900 mph would take some 230
// psi from the 224.7 psia of the boiler.
INSTANTIATE_TEST_SUITE_P(
    Failures, CylinderFailureTest,
    testing::Values(
        FailureCase{"NoCylinders", [](D &d, A &) { d.cylinders = 0; }, 0, 10, 5,
                    "number of cylinders must be a number above 0 (is 0.0)"},
        FailureCase{"BoreNotANumber", [](D &d, A &) { d.boreIn = NOT_A_NUMBER; }, 0, 10, 5,
                    "cylinder bore must be a number above 0 (is nan)"},
        FailureCase{"StrokeNegative", [](D &d, A &) { d.strokeIn = -2.5; }, 0, 10, 5,
                    "piston stroke must be a number above 0 (is -2.5)"},
        FailureCase{"WheelInfinite", [](D &d, A &) { d.wheelDiaIn = INFINITE; }, 0, 10, 5,
                    "driving wheel diameter must be a number above 0 (is inf)"},
        FailureCase{"BoreBeforePressure", [](D &d, A &) { d.boreIn = 0; d.pressurePsig = 0; },
                    0, 10, 5, "cylinder bore must be a number above 0 (is 0.0)"},
        FailureCase{"NoPressure", [](D &d, A &) { d.pressurePsig = 0; }, 0, 10, 5,
                    "working pressure must be a number above 0 (is 0.0)"},
        FailureCase{"NegativeWeight", [](D &d, A &) { d.adhesiveWeightLb = -1; }, 0, 10, 5,
                    "adhesive weight must not be negative (is -1.0)"},
        FailureCase{"NegativeEvaporation", [](D &d, A &) { d.evaporationLbHr = -0.125; }, 0,
                    10, 5, "evaporation must not be negative (is -0.125)"},
        FailureCase{"PressureBeyondTable", [](D &d, A &) { d.pressurePsig = 4000; }, 0, 10, 5,
                    "pressure 4015 psia beyond the steam table"},
        FailureCase{"OutletSteamWater", [](D &d, A &) { d.outletEnthalpy = 500; }, 0, 10, 5,
                    "the admission steam would be water"},
        FailureCase{"OutletSteamTooHot", [](D &d, A &) { d.outletEnthalpy = 4200; }, 0, 10, 5,
                    "admission steam above 800 C, beyond the steam properties"},
        FailureCase{"Clearance", [](D &, A &a) { a.clearanceSuperheated = 0.5; }, 0, 10, 5,
                    "clearance must lie between 0 and 0.5 of the swept volume"},
        FailureCase{"Lead", [](D &, A &a) { a.leadRatio = 0; }, 0, 10, 5,
                    "lead must lie between 0 and 1 of the steam lap"},
        FailureCase{"ExhaustLap", [](D &, A &a) { a.exhaustLapRatio = 1; }, 0, 10, 5,
                    "exhaust lap must lie in [0, 1) of the steam lap"},
        FailureCase{"ChestLoss", [](D &, A &a) { a.chestLossSuperheated = -0.01; }, 0, 10, 5,
                    "steam chest loss must lie in [0, 0.5)"},
        FailureCase{"PortVelocity", [](D &, A &a) { a.portVelocity = -1; }, 0, 10, 5,
                    "port velocity must not be negative"},
        FailureCase{"ExpansionIndex", [](D &, A &a) { a.expansionIndex = 1.5; }, 0, 10, 5,
                    "expansion and compression indices must lie in [1, 1.4]"},
        FailureCase{"CompressionIndex", [](D &, A &a) { a.compressionIndex = 0.9; }, 0, 10, 5,
                    "expansion and compression indices must lie in [1, 1.4]"},
        FailureCase{"Adhesion", [](D &, A &a) { a.adhesion = 0; }, 0, 10, 5,
                    "factor of adhesion must be above 0"},
        FailureCase{"Scan", [](D &, A &a) { a.scan = 1; }, 0, 10, 5,
                    "scan must lie in [2, 1000]"},
        FailureCase{"Condensation", [](D &, A &a) { a.condensation = -1; }, 0, 10, 5,
                    "condensation must not be negative"},
        FailureCase{"MaxCutOff", [](D &, A &a) { a.maxCutoff = 0.02; }, 0, 10, 5,
                    "max_cutoff must lie between the mid-gear cut-off 0.037 and 1 (is 0.02)"},
        FailureCase{"FullGear", [](D &, A &a) { a.fullGear = 1; }, 0, 10, 5,
                    "full_gear must lie between the mid-gear cut-off 0.037 and 1 (is 1.0)"},
        FailureCase{"CardWithoutWork",
                    [](D &, A &a) {
                        // Each of the three values passes its own range check: 0.9 is below 1,
                        // 0.01 is above 0 and 0.05 is above the mid-gear cut-off 0.037. Only
                        // together do they leave a card without work, so this case gets past the
                        // input checks and fails in the card itself.
                        a.exhaustLapRatio = 0.9;
                        a.clearanceSuperheated = 0.01;
                        a.fullGear = 0.05;
                    }, 0, 10, 5,
                    "the card at full gear gives no work"},
        FailureCase{"NoChestPressure", [](D &, A &) {}, 900, 900, 5,
                    "no steam chest pressure left at 900 mph"},
        FailureCase{"Speeds", [](D &, A &) {}, 0, 100, 0,
                    "speeds must be FROM:TO:STEP with 0 <= FROM <= TO, STEP > 0, at most 10000 "
                    "steps"},
        FailureCase{"TooManySpeeds", [](D &, A &) {}, 0, 100, 0.001,
                    "speeds must be FROM:TO:STEP with 0 <= FROM <= TO, STEP > 0, at most 10000 "
                    "steps"},
        FailureCase{"SpeedBelowZero", [](D &, A &) {}, -5, 10, 5,
                    "speeds must be FROM:TO:STEP with 0 <= FROM <= TO, STEP > 0, at most 10000 "
                    "steps"}),
    CaseName());

// Checks messages that the road calculation does not bring out above, and the setting of
// assumptions by name, which answers with a text instead of throwing.
TEST(CylinderFailureParts, SpeedAndCutOffAndName) {
    LoadShippedSteamTable();
    const CylinderModel model(WorkedDesignA(), {});
    // NaN is tried beside -1 because every ordered comparison with it is false: a check written as
    // speed < 0 would let it through. The same property picks the text "nan" in the expected
    // message below.
    for (const double speed : {-1.0, NOT_A_NUMBER}) {
        try {
            model.Solve(speed);
            // Reached only when Solve returns instead of throwing; without it a missing failure
            // would pass unnoticed.
            ADD_FAILURE() << "speed " << speed;
        } catch (const CylinderFailure &failure) {
            EXPECT_EQ(std::string(failure.what()),
                      "speed must be a number not below 0 (is " +
                          std::string(speed < 0 ? "-1.0" : "nan") + ")");
        }
    }
    try {
        // 0.02 lies below the smallest cut-off the gear gives, 0.0370 here. This message shows
        // four decimals where the road's messages show three.
        EventsOfCutOff(0.02, 0.08, 0);
        ADD_FAILURE() << "cut-off 0.02";
    } catch (const CylinderFailure &failure) {
        EXPECT_STREQ(failure.what(),
                     "cut-off 0.0200 is outside what the valve gear gives (0.0370 to 1)");
    }
    CylinderAssumptions assumptions;
    // An unknown name comes back in the message, and an empty text means the value was set. Names
    // are matched in full: "clearance" is refused although clearanceSuperheated is a field.
    EXPECT_EQ(SetCylinderAssumption(assumptions, "clearance", 0.1), "unknown parameter clearance");
    EXPECT_EQ(SetCylinderAssumption(assumptions, "full_gear", 0.7), "");
    EXPECT_EQ(assumptions.fullGear, 0.7);
    EXPECT_EQ(SetCylinderAssumption(assumptions, "port_velocity", 18), "");
    EXPECT_EQ(assumptions.portVelocity, 18);
}

// The lower end of the table, where the cases above try the upper one. The pressure is absolute,
// and the message keeps three decimals, as 0.05 would vanish when rounded to a whole number.
TEST(CylinderFailureParts, LowPressureIsBelowTheTable) {
    LoadShippedSteamTable();
    try {
        SaturationAt(0.05);
        ADD_FAILURE();
    } catch (const CylinderFailure &failure) {
        EXPECT_STREQ(failure.what(),
                     "pressure 0.050 psia is at or below the first row of the steam table");
    }
}

}  // namespace
