// The cylinder model against its worked figures, the check values of its parts, the published
// figures it was calibrated and compared on, and its failures.
#include "cylindermodel.h"

#include "casename.h"
#include "cylinderdesigns.h"
#include "cylinderfailure.h"
#include "cylindersteam.h"
#include "searches.h"
#include "superheaterdesigns.h"
#include "superheatermodel.h"
#include "valveevents.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

namespace {

using test_case::PrintTo;

constexpr double ATMOSPHERE = 14.7;

class CylinderModelTest : public testing::Test {
protected:
    void SetUp() override { LoadShippedSteamTable(); }
};

// The intermediate figures of the worked designs at 30 mph and 30 % cut-off.
TEST_F(CylinderModelTest, DesignAWorkingPointIsTheWorkedOne) {
    const CylinderModel model(WorkedDesignA(), {});
    EXPECT_TRUE(model.Superheated());
    EXPECT_NEAR(model.OutletSuperheatF(), 355.809, 5e-4);
    EXPECT_NEAR(model.CardFactor(), 0.913485, 5e-7);
    EXPECT_NEAR(model.NominalTractiveEffortLb(), 28973.9, 0.05);
    EXPECT_NEAR(model.SweptVolumeFt3(), 5.090544, 5e-7);
    EXPECT_NEAR(model.BackPressure(14189.393) - ATMOSPHERE, 2.1562, 5e-5);
    const double chest = model.ChestPressure(30);
    EXPECT_NEAR(chest, 217.0376, 5e-5);
    const CylinderState open = model.State(30, 0.3, chest, ATMOSPHERE);
    EXPECT_NEAR(open.admissionPsia, 187.2205, 5e-5);
    EXPECT_NEAR(open.admissionTempC, 395.555, 5e-4);
    EXPECT_NEAR(open.admissionDensity, 0.265819, 5e-7);
    EXPECT_NEAR(open.saturationRatio, 6.94888, 5e-6);
    EXPECT_EQ(open.condensation, 0);
    EXPECT_NEAR(open.mep, 89.6355, 5e-5);
    EXPECT_NEAR(open.steamLbHr, 16236.6, 0.05);
    const CylinderState coupled = model.Coupled(30, 0.3, chest);
    EXPECT_NEAR(coupled.backPsia - ATMOSPHERE, 2.7041, 5e-5);
    EXPECT_NEAR(coupled.steamLbHr, 15848.09, 5e-3);
    EXPECT_NEAR(coupled.tractiveEffortLb, 14103.06, 5e-3);
}

TEST_F(CylinderModelTest, DesignBWorkingPointIsTheWorkedOne) {
    const CylinderModel model(WorkedDesignB(), {});
    EXPECT_FALSE(model.Superheated());
    EXPECT_NEAR(model.CardFactor(), 0.915065, 5e-7);
    EXPECT_NEAR(model.NominalTractiveEffortLb(), 198.72, 5e-3);
    EXPECT_NEAR(model.BackPressure(186.0828) - ATMOSPHERE, 17.1000, 5e-5);
    const double chest = model.ChestPressure(30);
    EXPECT_NEAR(chest, 104.4323, 5e-5);
    const CylinderState open = model.State(30, 0.3, chest, ATMOSPHERE);
    EXPECT_NEAR(open.admissionPsia, 87.2399, 5e-5);
    // Dry saturated steam comes out superheated from the throttling.
    EXPECT_NEAR(open.admissionTempC, 162.919, 5e-4);
    EXPECT_NEAR(open.saturationRatio, 1.05146, 5e-6);
    EXPECT_NEAR(open.admissionDensity, 0.196041, 5e-7);
    EXPECT_NEAR(open.condensation, 0.213, 5e-4);
    EXPECT_NEAR(open.mep, 34.9472, 5e-5);
    EXPECT_NEAR(open.steamLbHr, 204.028, 5e-4);
    const CylinderState coupled = model.Coupled(30, 0.3, chest);
    EXPECT_NEAR(coupled.backPsia - ATMOSPHERE, 13.8162, 5e-5);
    EXPECT_NEAR(coupled.steamLbHr, 169.190, 5e-4);
    EXPECT_NEAR(coupled.tractiveEffortLb, 50.7457, 5e-5);
}

}  // namespace

namespace {

// One line of the worked speed table, as its columns show it.
struct SpeedRow {
    const char *name;
    char design;
    double evaporation;  // 0: the design's own
    double speed;
    const char *shown;   // cut-off, chest, admission, back, MEP, TE, IHP, steam, water rate,
                         // Rankine bound, limit
    // Where the greatest effort lies inside the cut-offs, its place rests on a flat maximum:
    // the back pressure at it holds to some 1e-3 psi only.
    bool flatMaximum = false;
};

std::string ShownPoint(const RoadPoint &p) {
    auto f = [](double v, int d) { return FixedNumber(v, d); };
    std::string limit = RoadLimitName(p.limit);
    if (p.throttled) {
        limit += " (throttled)";
    }
    return f(100 * p.cutOff, 1) + " " + f(p.chestPressurePsia - ATMOSPHERE, 1) + " " +
           f(p.admissionPressurePsia - ATMOSPHERE, 1) + " " +
           f(p.backPressurePsia - ATMOSPHERE, 2) + " " + f(p.mepPsi, 1) + " " +
           f(p.tractiveEffortLb, 0) + " " + f(p.ihp, 1) + " " + f(p.steamLbHr, 0) + " " +
           f(p.waterRate, 2) + " " + f(p.rankineBound, 2) + " " + limit;
}

class WorkedSpeed : public CylinderModelTest, public testing::WithParamInterface<SpeedRow> {};

TEST_P(WorkedSpeed, ShowsTheWorkedFigures) {
    const SpeedRow &row = GetParam();
    CylinderDesign design = row.design == 'A' ? WorkedDesignA() : WorkedDesignB();
    if (row.evaporation > 0) {
        design.evaporationLbHr = row.evaporation;
    }
    const CylinderModel model(design, {});
    RoadPoint point = model.Solve(row.speed);
    if (row.flatMaximum) {
        std::istringstream fields(row.shown);
        double cutOff = 0, chest = 0, admission = 0, shownBack = 0;
        fields >> cutOff >> chest >> admission >> shownBack;
        EXPECT_NEAR(point.backPressurePsia - ATMOSPHERE, shownBack, 0.006);
        point.backPressurePsia = shownBack + ATMOSPHERE;
    }
    EXPECT_EQ(ShownPoint(point), row.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WorkedSpeed,
    testing::Values(
        SpeedRow{"A0", 'A', 0, 0, "68.4 210.0 210.0 0.00 172.5 28000 0.0 0 nan nan adhesion"},
        SpeedRow{"A5", 'A', 0, 5, "70.1 208.7 208.7 0.56 172.5 28000 373.3 7261 19.45 9.73 adhesion"},
        SpeedRow{"A10", 'A', 0, 10, "69.1 207.4 207.2 2.16 168.9 27409 730.9 14189 19.41 10.00 boiler"},
        SpeedRow{"A40", 'A', 0, 40, "26.2 199.8 135.5 2.16 60.3 9792 1044.5 14189 13.59 10.00 boiler"},
        SpeedRow{"A100", 'A', 0, 100, "33.0 184.5 48.5 2.16 20.3 3292 878.0 14189 16.16 10.00 boiler"},
        SpeedRow{"B0", 'B', 0, 0, "30.5 95.0 95.0 0.00 48.8 120 0.0 0 nan nan adhesion"},
        SpeedRow{"B10", 'B', 0, 10, "36.4 93.2 91.9 4.26 48.8 120 3.2 98 30.51 19.54 adhesion"},
        SpeedRow{"B15", 'B', 0, 15, "51.2 92.4 91.2 17.10 48.6 120 4.8 186 38.88 26.88 boiler"},
        SpeedRow{"B45", 'B', 0, 45, "30.8 87.1 54.5 15.57 8.9 22 2.6 179 67.78 25.92 exhaust", true},
        SpeedRow{"B100", 'B', 0, 100, "31.5 77.4 12.1 3.99 -3.7 0 0.0 95 nan nan none"}),
    CaseName());

}  // namespace

namespace {

TEST_F(CylinderModelTest, DesignLinesAreTheWorkedOnes) {
    struct Line {
        CylinderDesign design;
        const char *shown;  // card factor, nominal TE, greatest IHP, its speed, its water rate
    };
    for (const Line &line : {Line{WorkedDesignA(), "0.9135 28974 1044 40 13.59"},
                             Line{WorkedDesignB(), "0.9151 199 5 20 38.59"}}) {
        const CylinderRoad result = CalculateCylinderRoad(line.design, {}, 0, 100, 5);
        ASSERT_EQ(result.error, "");
        const RoadPerformance &road = result.road;
        EXPECT_EQ(FixedNumber(result.cardFactor, 4) + " " +
                      FixedNumber(road.nominalTractiveEffortLb, 0) + " " +
                      FixedNumber(road.maxIhp, 0) + " " + FixedNumber(road.maxIhpSpeedMph, 0) +
                      " " + FixedNumber(road.maxIhpWaterRate, 2),
                  line.shown);
        EXPECT_EQ(road.points.size(), 21u);
    }
}

// The nominal tractive effort is the effort at rest in full gear, whatever the design.
TEST_F(CylinderModelTest, StartingEffortIsTheNominalEffort) {
    struct Engine {
        double cylinders, bore, stroke, wheel, pressure, publishedLb;
    };
    // 3 x 18.5 x 26 in, 80 in, 250 psig: 35,455 lb; 3 x 18 x 26 in, 81 in: 33,150 lb.
    for (const Engine &e : {Engine{3, 18.5, 26, 80, 250, 35455}, Engine{3, 18, 26, 81, 250, 33150}}) {
        CylinderDesign design = WorkedDesignA();
        design.cylinders = e.cylinders;
        design.boreIn = e.bore;
        design.strokeIn = e.stroke;
        design.wheelDiaIn = e.wheel;
        design.pressurePsig = e.pressure;
        design.adhesiveWeightLb = 0;
        design.outletEnthalpy = RegionTwoEnthalpy(e.pressure + ATMOSPHERE, 380);
        design.steamTempC = 380;
        const CylinderRoad result = CalculateCylinderRoad(design, {}, 0, 10, 5);
        ASSERT_EQ(result.error, "");
        const RoadPoint &start = result.road.points.front();
        EXPECT_NEAR(start.tractiveEffortLb, e.publishedLb, 0.5);
        EXPECT_NEAR(start.tractiveEffortLb, result.road.nominalTractiveEffortLb,
                    1e-9 * e.publishedLb);
        EXPECT_EQ(start.limit, RoadLimit::Cylinders);
    }
}

// The published engines the model was fitted and compared on, with their steam temperature and
// a fixed back pressure: the cut-off that takes the steam flow, and the power and water rate
// there.
struct PublishedCase {
    const char *name;
    double cylinders, bore, stroke, wheel, pressure;
    double steamC, backPsig, speed, steamLbHr;
    double cutOff, ihp, waterRate;  // the model's, as the calibration states them
    double ihpTolerance, waterRateTolerance;
};

class PublishedEngine : public CylinderModelTest,
                        public testing::WithParamInterface<PublishedCase> {};

TEST_P(PublishedEngine, GivesTheStatedPower) {
    const PublishedCase &c = GetParam();
    CylinderDesign design = WorkedDesignA();
    design.cylinders = c.cylinders;
    design.boreIn = c.bore;
    design.strokeIn = c.stroke;
    design.wheelDiaIn = c.wheel;
    design.pressurePsig = c.pressure;
    design.steamTempC = c.steamC;
    design.outletEnthalpy = RegionTwoEnthalpy(c.pressure + ATMOSPHERE, c.steamC);
    const CylinderModel model(design, {});
    const double chest = model.ChestPressure(c.speed);
    const double back = c.backPsig + ATMOSPHERE;
    const double cutOff = Bisect(
        [&](double cut) { return model.State(c.speed, cut, chest, back).steamLbHr - c.steamLbHr; },
        0.04, 0.75, 1e-12);
    const CylinderState state = model.State(c.speed, cutOff, chest, back);
    const double ihp = state.tractiveEffortLb * c.speed / 375;
    EXPECT_NEAR(cutOff, c.cutOff, 0.005);
    EXPECT_NEAR(ihp, c.ihp, c.ihpTolerance);
    EXPECT_NEAR(state.steamLbHr / ihp, c.waterRate, c.waterRateTolerance);
    EXPECT_LT(model.RankineBound(back), state.steamLbHr / ihp);
}

// The 4-8-4 of the fit (2 x 25.5 x 32 in, 79 in, 275 psig) at full power and at 4000 IHP; the
// 4-8-4 of the comparison (2 x 27 x 32 in, 70 in, 300 psig) at 41 mph with its steam at 370 and
// 410 deg C.
INSTANTIATE_TEST_SUITE_P(
    Engines, PublishedEngine,
    testing::Values(
        PublishedCase{"FitFullPower", 2, 25.5, 32, 79, 275, 400, 8, 75, 110000, 0.49, 6501, 16.9,
                      0.5, 0.05},
        PublishedCase{"FitPartPower", 2, 25.5, 32, 79, 275, 400, 5, 70, 63200, 0.38, 4108, 15.4,
                      0.5, 0.05},
        PublishedCase{"ComparedCool", 2, 27, 32, 70, 300, 370, 8, 41, 99942, 0.46, 5824, 17.2,
                      0.5, 0.05},
        PublishedCase{"ComparedHot", 2, 27, 32, 70, 300, 410, 8, 41, 99942, 0.48, 6155, 16.2,
                      0.5, 0.05}),
    CaseName());

// The starting effort at limited cut-off against full gear, beside the published constants
// (0.968 at 70 %, 0.913 at 50 %): the model's ratios as the calibration states them.
TEST_F(CylinderModelTest, StartingEffortAtLimitedCutOff) {
    const CylinderModel model(WorkedDesignA(), {});
    const double boiler = 210 + ATMOSPHERE;
    const double full = model.State(0, 0.75, boiler, ATMOSPHERE).tractiveEffortLb;
    EXPECT_NEAR(model.State(0, 0.70, boiler, ATMOSPHERE).tractiveEffortLb / full, 0.975, 5e-4);
    EXPECT_NEAR(model.State(0, 0.50, boiler, ATMOSPHERE).tractiveEffortLb / full, 0.838, 3e-3);
}

}  // namespace

namespace {

// The boiler side from the second boiler model at the worked designs' firing: the figures the
// worked ones assume, and the speeds worked at other grate loadings.
struct BoilerSideCase {
    const char *name;
    char design;
    double loading, speed;
    const char *shown;  // as ShownPoint shows it
};

class WorkedBoilerSide : public CylinderModelTest,
                         public testing::WithParamInterface<BoilerSideCase> {};

CylinderDesign WithBoilerSide(CylinderDesign design) {
    EXPECT_EQ(CalculateSuperheaterPerformance(), SUPERHEATER_OK) << SuperheaterError;
    design.evaporationLbHr = SuperheaterResults.dEvaporation * 7934;
    design.steamTempC = SuperheaterResults.dSteamTemp;
    design.outletEnthalpy = SuperheaterResults.dSteamEnthalpy;
    return design;
}

TEST_F(CylinderModelTest, TheBoilerSideIsTheOneTheWorkedFiguresAssume) {
    SetDesignA();
    const CylinderDesign a = WithBoilerSide(WorkedDesignA());
    EXPECT_NEAR(a.evaporationLbHr, 14189.393, 5e-4);
    EXPECT_NEAR(a.steamTempC, 397.5, 0.05);
    EXPECT_NEAR(a.outletEnthalpy, 3250.1804, 5e-5);
    SetDesignB();
    BoilerInputs.dGrateLoading = 60;
    const CylinderDesign b = WithBoilerSide(WorkedDesignB());
    EXPECT_NEAR(b.evaporationLbHr, 186.0828, 5e-5);
    EXPECT_NEAR(b.outletEnthalpy, 2766.0005, 5e-5);
    EXPECT_FALSE(CylinderModel(b, {}).Superheated());
}

TEST_P(WorkedBoilerSide, ShowsTheWorkedFigures) {
    const BoilerSideCase &c = GetParam();
    SetDesignA();
    BoilerInputs.dGrateLoading = c.loading;
    const CylinderModel model(WithBoilerSide(WorkedDesignA()), {});
    EXPECT_EQ(ShownPoint(model.Solve(c.speed)), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Loadings, WorkedBoilerSide,
    testing::Values(
        BoilerSideCase{"A15AtLoading120", 'A', 120, 15,
                       "75.0 206.2 205.8 5.25 170.1 27617 1104.7 21828 19.76 10.08 cylinders"},
        BoilerSideCase{"A10AtLoading5", 'A', 5, 10,
                       "3.7 189.9 152.6 0.02 14.9 2426 64.7 1325 20.49 11.81 boiler (throttled)"}),
    CaseName());

}  // namespace
