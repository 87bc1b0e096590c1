// The superheater model: its worked figures, bare flues, its failures and their messages, the
// records it leaves as they were, and a fuzz of designs and firing; its steam properties and
// root search against known values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "boilerstate.h"
#include "casename.h"
#include "recordsnapshot.h"
#include "rootsearch.h"
#include "shown.h"
#include "steamtable.h"
#include "superheatedsteam.h"
#include "superheaterdesigns.h"
#include "superheatermodel.h"

namespace {

using test_case::PrintTo;

// Formats whatever SuperheaterResults holds now, each figure to its own number of decimals, so it
// belongs after a calculation that succeeded. Comparing texts checks the rounding a user sees as
// well as the value.
std::vector<std::string> ShownTexts() {
    ShownSuperheaterResult shown[SHOWN_SUPERHEATER_RESULTS];
    GetShownSuperheaterResults(SuperheaterResults, shown);
    std::vector<std::string> texts;
    for (const ShownSuperheaterResult &result : shown) {
        texts.push_back(Shown(result.dValue, result.nDecimals));
    }
    return texts;
}

class SuperheaterTest : public testing::Test {
protected:
    // Runs once for each suite built on this class, not before each test, and the loaded table is
    // then shared by all of that suite's tests.
    static void SetUpTestSuite() { ASSERT_TRUE(LoadSteamTable(KORVEL_STEAM_FILE)); }
};

struct WorkedCase {
    const char *name;
    // Must fill the whole of BoilerInputs, because nothing resets it between cases.
    std::function<void()> set;
    // In the order in which GetShownSuperheaterResults returns the figures; they are compared
    // position by position.
    const char *shown[SHOWN_SUPERHEATER_RESULTS];
    double satTemp, satEnthalpy, inletTemp;  // to the decimals the document gives
    // The steps are about one diameter long: design A's tubes give 192 / 1.8125 = 105.9, so 106,
    // and design B's give 26 / 0.5625 = 46.2, so 47. The flues have two zones, and the second
    // count is 0 when they are bare.
    int tubeSteps, flueSteps[2];
};

// clang-format off
const WorkedCase WORKED[] = {
    {"A", SetDesignA,
     {"14189.4", "397.5", "500.2", "406.7", "566.1", "58.6", "72.57", "5700.0", "819.5",
      "6.08", "8.14", "4.00", "2.16"},
     199.8445, 2791.966, 1423.770, 106, {5, 78}},
    {"ANoFlues", [] { SetDesignA(); BoilerInputs.dFlueCount = 0; },
     {"17017.5", "199.8", "466.0", "466.0", "466.0", "0.0", "74.52", "5853.3", "0.0",
      "6.08", "16.81", "5.75", "3.13"},
     199.8445, 2791.966, 1423.770, 106, {0, 0}},
    {"B", SetDesignB,
     {"104.7", "168.1", "671.1", "593.5", "778.8", "41.9", "60.09", "35.7", "0.0",
      "1.60", "4.76", "8.76", "4.92"},
     168.1106, 2766.001, 1149.650, 47, {25, 0}},
};
// clang-format on

class SuperheaterWorkedTest : public SuperheaterTest,
                              public testing::WithParamInterface<WorkedCase> {};

TEST_P(SuperheaterWorkedTest, GivesTheDocumentsFigures) {
    const WorkedCase &c = GetParam();
    c.set();
    // ASSERT, because after a failure the results would be those of an earlier case and every
    // comparison below would mislead.
    ASSERT_EQ(CalculateSuperheaterPerformance(), SUPERHEATER_OK) << SuperheaterError;
    const std::vector<std::string> texts = ShownTexts();
    // Fetched a second time only for the labels, which name the figure that is wrong.
    ShownSuperheaterResult shown[SHOWN_SUPERHEATER_RESULTS];
    GetShownSuperheaterResults(SuperheaterResults, shown);
    for (int i = 0; i < SHOWN_SUPERHEATER_RESULTS; ++i) {
        EXPECT_EQ(texts[i], c.shown[i]) << shown[i].szLabel;
    }
    const SuperheaterResults_t &r = SuperheaterResults;
    // Half a unit in the last decimal given: the temperature has four decimals, the enthalpy and
    // the inlet temperature three.
    EXPECT_NEAR(r.dSatTemp, c.satTemp, 5e-5);
    EXPECT_NEAR(r.dSatEnthalpy, c.satEnthalpy, 5e-4);
    EXPECT_NEAR(r.dTubeInletTemp, c.inletTemp, 5e-4);
    EXPECT_EQ(r.nTubeSteps, c.tubeSteps);
    EXPECT_EQ(r.nFlueSteps[0], c.flueSteps[0]);
    EXPECT_EQ(r.nFlueSteps[1], c.flueSteps[1]);
}

INSTANTIATE_TEST_SUITE_P(Designs, SuperheaterWorkedTest, testing::ValuesIn(WORKED), CaseName());

TEST_F(SuperheaterTest, DesignAsElementZoneAndFilmAreTheDocuments) {
    SetDesignA();
    ASSERT_EQ(CalculateSuperheaterPerformance(), SUPERHEATER_OK) << SuperheaterError;
    EXPECT_EQ(Shown(SuperheaterResults.dFilmCoefficient, 1), "698.5");
    // The outlet steam's enthalpy is the steam table's h_g and the region 2 gain above it.
    const double p = (210 + 14.7) / 145;
    // p is the gauge pressure made absolute and turned into MPa: (210 + 14.7) / 145 = 1.5497.
    // EXPECT_DOUBLE_EQ allows only a few units in the last place, so this conversion has to use
    // the same constants as the model.
    EXPECT_DOUBLE_EQ(SuperheaterResults.dSteamEnthalpy,
                     SuperheaterResults.dSatEnthalpy +
                         SuperheatGain(p, SuperheaterResults.dSatTemp,
                                       SuperheaterResults.dSteamTemp));
}

// Open flues, with no element pipe or no legs, take more of the gas, raise no superheat and
// lower the efficiency: 67 % of the gas instead of 59 %, 58.6 % instead of 72.6 %.
TEST_F(SuperheaterTest, BareFluesRaiseNoSuperheatAndTakeMoreGas) {
    // Two separate ways to have no superheater, no passes or no pipe diameter. Either one alone
    // must be enough.
    const std::function<void()> bare[] = {
        [] { BoilerInputs.dPassesPerFlue = 0; },
        [] { BoilerInputs.dElementOD = 0; },
    };
    std::vector<std::string> first;
    for (const auto &strip : bare) {
        // Design A is set afresh each time, so the second case does not also carry the change made
        // by the first.
        SetDesignA();
        strip();
        ASSERT_EQ(CalculateSuperheaterPerformance(), SUPERHEATER_OK) << SuperheaterError;
        const SuperheaterResults_t &r = SuperheaterResults;
        // Exact, not near: with bare flues the steam temperature has to be the saturation
        // temperature itself, with no rounding from an added gain of nearly 0.
        EXPECT_EQ(r.dSteamTemp, r.dSatTemp);
        EXPECT_EQ(r.dSuperheaterHeat, 0);
        EXPECT_EQ(r.dSteamEnthalpy, r.dSatEnthalpy);
        EXPECT_EQ(r.nFilmPasses, 1);
        // Here L / D is 192 / 5.25 = 36.6, which rounds up to 37.
        EXPECT_EQ(r.nFlueSteps[0], 37);  // one zone of ceil(L / D) steps
        EXPECT_EQ(r.nFlueSteps[1], 0);
        EXPECT_EQ(Shown(100 * r.dFlueShare, 0), "67");
        EXPECT_EQ(Shown(r.dEfficiency, 1), "58.6");
        // The first way sets the reference texts and the second must match all of them, so the two
        // cannot drift apart in a figure not checked by name above.
        if (first.empty()) {
            first = ShownTexts();
        } else {
            EXPECT_EQ(ShownTexts(), first);
        }
    }
}

TEST_F(SuperheaterTest, LeavesTheFirstModelsRecordsAsTheyWere) {
    for (bool fails : {false, true}) {
        SetDesignA();
        if (fails) {
            // Elements this thick leave no gas area in the 5.25 in. flues, so the calculation ends
            // in a failure partway through.
            BoilerInputs.dElementOD = 2.6;
        }
        MarkResults();
        // Taken after the inputs are set and the records marked, so that any difference found
        // later comes from the calculation alone.
        const RecordsSnapshot before;
        // The status is not looked at: the records must stay as they are whichever way the
        // calculation ends.
        CalculateSuperheaterPerformance();
        EXPECT_TRUE(before.Unchanged()) << (fails ? "failing" : "complete");
    }
}

struct FailureCase {
    const char *name;
    // Applied on top of a fresh design A, so it needs to change only the inputs that lead to the
    // failure.
    std::function<void()> spoil;  // on design A; none where no design reaches the failure
    SuperheaterStatus status;
    const char *message;
};

// clang-format off
const FailureCase FAILURES[] = {
    {"PressureZero", [] { BoilerInputs.dPressure = 0; }, SUPERHEATER_NOT_POSITIVE,
     "pressure must be greater than 0 (is 0.0)"},
    {"PressureNegative", [] { BoilerInputs.dPressure = -8.051831469181916; },
     SUPERHEATER_NOT_POSITIVE, "pressure must be greater than 0 (is -8.051831469181916)"},
    {"GrateNotANumber", [] { BoilerInputs.dGrateArea = NAN; }, SUPERHEATER_NOT_POSITIVE,
     "grate must be greater than 0 (is nan)"},
    {"LoadingLastOfTheRequired", [] { BoilerInputs.dGrateLoading = 0; BoilerInputs.dCalorificValue = -2; },
     SUPERHEATER_NOT_POSITIVE, "cv must be greater than 0 (is -2.0)"},
    {"NozzleBeforeCoal", [] { BoilerInputs.dNozzleDia = 0; BoilerInputs.dCoalSize = 0; },
     SUPERHEATER_NOT_POSITIVE, "nozzle must be greater than 0 (is 0.0)"},
    {"NoTubes", [] { BoilerInputs.nTubes = 0; }, SUPERHEATER_NO_TUBES,
     "number of firetubes must be at least 1"},
    {"NoAir", [] { BoilerInputs.dExcessAir = -100; }, SUPERHEATER_EXCESS_AIR,
     "excess air must be above -100 %"},
    {"FireboxAsGrate", [] { BoilerInputs.dFireboxArea = 4176; }, SUPERHEATER_FIREBOX_AREA,
     "firebox area must exceed the grate area"},
    {"FluesNegative", [] { BoilerInputs.dFlueCount = -1; }, SUPERHEATER_NEGATIVE,
     "flues must not be negative (is -1.0)"},
    {"ElementNegative", [] { BoilerInputs.dElementOD = -0.25; }, SUPERHEATER_NEGATIVE,
     "element_od must not be negative (is -0.25)"},
    {"FluesWithoutBore", [] { BoilerInputs.dFlueBore = 0; }, SUPERHEATER_FLUES_NO_BORE,
     "flues need a bore"},
    {"FireNotSettled", [] { BoilerInputs.dCalorificValue = 1e30; }, SUPERHEATER_FIRE_NOT_SETTLED,
     "fire temperature iteration does not settle in 99 steps"},
    {"BelowTable", nullptr, SUPERHEATER_BELOW_TABLE,
     "working pressure at or below the first row of the steam table"},
    {"BeyondTable", [] { BoilerInputs.dPressure = 10000; }, SUPERHEATER_BEYOND_TABLE,
     "working pressure beyond the steam table"},
    {"FireGasCool", [] { BoilerInputs.dExcessAir = 1e9; }, SUPERHEATER_FIRE_GAS_TOO_COOL,
     "gas leaves the fire at 100 deg C or less"},
    {"FireGasBelowSteam", [] { BoilerInputs.dGasFireRatio = 0.05; },
     SUPERHEATER_FIRE_GAS_BELOW_STEAM, "gas leaves the fire below the saturation temperature"},
    {"FireboxNotSettled", nullptr, SUPERHEATER_FIREBOX_NOT_SETTLED,
     "firebox gas temperature iteration does not settle"},
    {"FireboxAtSteam", [] { BoilerInputs.dGasFireRatio = 0.09; }, SUPERHEATER_FIREBOX_AT_STEAM,
     "firebox gas cooled to the saturation temperature"},
    {"FireboxTakesAll", [] { BoilerInputs.dFireboxArea = 1e7; BoilerInputs.dGrateLoading = 1; },
     SUPERHEATER_FIREBOX_TAKES_ALL,
     "the gas gives the firebox more heat than it carries (too little gas)"},
    {"ElementsFillFlues", [] { BoilerInputs.dElementOD = 2.6; },
     SUPERHEATER_ELEMENTS_FILL_FLUES, "superheater elements leave no gas area in the flues"},
    {"TubesTooLong", [] { BoilerInputs.dTubeLength = 1e6; }, SUPERHEATER_PASSAGE_TOO_LONG,
     "a passage is more than 100000 diameters long"},
    {"FluesTooLong", [] { BoilerInputs.dFlueBore = 1e-3; BoilerInputs.dPassesPerFlue = 0; },
     SUPERHEATER_PASSAGE_TOO_LONG, "a passage is more than 100000 diameters long"},
    {"BeyondProperties",
     [] {
         // Many passes in a few flues beside a single tube: a great deal of superheater for very
         // little evaporation, which drives the steam past 800 deg C.
         BoilerInputs.dFlueCount = 3;
         BoilerInputs.nTubes = 1;
         BoilerInputs.dPassesPerFlue = 30;
         BoilerInputs.dElementOD = 0.5;
         // One more than design A's grate area of 4176, so it just passes the check that refuses
         // an equal area, and leaves the firebox almost no surface to raise steam.
         BoilerInputs.dFireboxArea = 4177;
         BoilerInputs.dGrateLoading = 200;
     },
     SUPERHEATER_BEYOND_PROPERTIES, "superheat would exceed 800 deg C, beyond the steam properties"},
    {"AboveGas", nullptr, SUPERHEATER_ABOVE_GAS,
     "the superheater would heat the steam above the gas entering the flues: far more "
     "superheater than evaporation"},
    {"RootNotFound", nullptr, SUPERHEATER_ROOT_NOT_FOUND,
     "a root search did not converge in 200 steps"},
    {"NoSteam",
     [] {
         // Cuts the heating surface to next to nothing: the smallest firebox that is accepted, one
         // tube an inch long and no flues.
         BoilerInputs.dFireboxArea = 4177;
         BoilerInputs.dTubeLength = 1;
         BoilerInputs.nTubes = 1;
         BoilerInputs.dFlueCount = 0;
         BoilerInputs.dGrateLoading = 1000;
         BoilerInputs.dGasFireRatio = 1.5;
     },
     SUPERHEATER_NO_STEAM, "the boiler raises no steam at this firing"},
    {"FilmNotSettled", nullptr, SUPERHEATER_FILM_NOT_SETTLED,
     "steam flow and superheat do not settle"},
    {"OutsideFrictionFit",
     [] {
         // The tubes are 400 / 0.05 = 8000 diameters long, well inside the limit of 100000. Re d/L
         // then falls below 0.3 once Re is under 0.3 * 8000 = 2400, so slow flow is enough to
         // leave the fit.
         BoilerInputs.dTubeBore = 0.05;
         BoilerInputs.dTubeLength = 400;
         // Shares the gas among so many tubes that the flow in each is slow. The count still fits
         // a 16-bit integer, whose largest value is 32767.
         BoilerInputs.nTubes = 32000;
         BoilerInputs.dFlueCount = 0;
         BoilerInputs.dGrateLoading = 30;
     },
     SUPERHEATER_OUTSIDE_FRICTION_FIT,
     "laminar gas flow beyond the friction law (Re d/L below 0.3)"},
};
// clang-format on

class SuperheaterFailureTest : public SuperheaterTest,
                               public testing::WithParamInterface<FailureCase> {};

TEST_P(SuperheaterFailureTest, EndsWithItsMessageAndWritesNoResults) {
    const FailureCase &c = GetParam();
    // A nullptr in the table makes an empty std::function, and calling that would throw, so these
    // cases have to leave before the call.
    if (!c.spoil) {
        // No design reaches it: its text is the one the document gives.
        EXPECT_STREQ(SuperheaterFailureText(c.status), c.message);
        return;
    }
    SetDesignA();
    c.spoil();
    // Fills the results with a pattern that a real calculation would not leave, so even a field
    // set to 0 before the failure shows up in the comparison below.
    std::memset(&SuperheaterResults, 0x5a, sizeof SuperheaterResults);
    const SuperheaterResults_t before = SuperheaterResults;
    EXPECT_EQ(CalculateSuperheaterPerformance(), c.status);
    EXPECT_STREQ(SuperheaterError, c.message);
    // A failed calculation must leave the previous results whole, so they may be written only once
    // nothing more can fail.
    EXPECT_EQ(std::memcmp(&before, &SuperheaterResults, sizeof before), 0);
}

INSTANTIATE_TEST_SUITE_P(Failures, SuperheaterFailureTest, testing::ValuesIn(FAILURES),
                         CaseName());

// Designs and firing drawn at random about the sample designs' range, some wildly outside it:
// every calculation ends, and one that completes shows only finite figures.
TEST_F(SuperheaterTest, FuzzedDesignsEndAndShowOnlyFiniteFigures) {
    // The fixed seed makes a failing case number repeatable. The standard fixes the generator's
    // sequence but not the distribution's, so another standard library may draw other designs.
    std::mt19937 random(20270105);
    const auto draw = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    // Spreads a typical value evenly on a logarithmic scale. Of the whole numbers 0 to 19, 0 gives
    // a zero input and 1 a factor from 1e-6 to 1e6; the other eighteen stay within a tenth to ten
    // times the typical value.
    const auto wide = [&](double typical) {
        const int kind = static_cast<int>(draw(0, 20));
        if (kind == 0) {
            return 0.0;
        }
        if (kind == 1) {
            return typical * std::pow(10.0, draw(-6, 6));
        }
        return typical * std::pow(10.0, draw(-1, 1));
    };
    int completed = 0;
    for (int i = 0; i < 1000; ++i) {
        BoilerInputs_t &in = BoilerInputs;
        in = BoilerInputs_t{};
        const double scale = std::pow(10.0, draw(-2, 0));  // full size down to 1/100
        in.dPressure = wide(200);
        // Areas shrink with the square of the scale and lengths with the scale itself: at 1/10
        // size the typical grate is 40 and the typical tube 18.
        in.dGrateArea = wide(4000 * scale * scale);
        // The cast drops the fraction, so 0 tubes can be drawn and the count goes up to 299.
        in.nTubes = static_cast<int16_t>(draw(0, 300));
        in.dTubeLength = wide(180 * scale);
        in.dTubeBore = wide(1.8 * scale);
        // Tied to the grate drawn above, so that most designs have a firebox larger than the
        // grate; factors of 1 or less reach the failure for that.
        in.dFireboxArea = in.dGrateArea * draw(0.5, 12);
        in.dChokeDia = wide(15 * scale);
        in.dNozzleDia = wide(5 * scale);
        // About half the designs have no flues. The count is a double and is left with its
        // fraction. Adding, removing or moving a draw anywhere in this block changes every design
        // after it.
        in.dFlueCount = draw(0, 2) < 1 ? 0 : draw(0, 40);
        in.dFlueBore = wide(5.25 * scale);
        in.dPassesPerFlue = draw(0, 3) < 1 ? 0 : draw(0, 8);
        in.dElementOD = draw(0, 3) < 1 ? 0 : wide(1.2 * scale);
        in.dCoalSize = wide(1.25);
        in.dFirebedDepth = wide(8);
        in.dCalorificValue = wide(13000);
        in.dGasFireRatio = draw(0.3, 1.2);
        // Stays above -100, so the excess air check does not use up any of the cases.
        in.dExcessAir = draw(-90, 200);
        in.dGrateLoading = wide(50);
        if (CalculateSuperheaterPerformance() != SUPERHEATER_OK) {
            // A failure has to leave a message, whichever check stopped the calculation.
            EXPECT_NE(SuperheaterError[0], '\0') << "case " << i;
            continue;
        }
        completed = completed + 1;
        ShownSuperheaterResult shown[SHOWN_SUPERHEATER_RESULTS];
        GetShownSuperheaterResults(SuperheaterResults, shown);
        for (const ShownSuperheaterResult &result : shown) {
            EXPECT_TRUE(std::isfinite(result.dValue)) << "case " << i << ": " << result.szLabel;
        }
    }
    // Without this the test would still pass if nearly every design were refused, and the check
    // for finite figures would hardly run.
    EXPECT_GT(completed, 100);  // the draw reaches the figures, not only the failures
}

struct EnthalpyCase {
    const char *name;
    double p;  // MPa
    // The published temperatures are in kelvin, so 300 K is entered as 300 - 273.15 = 26.85.
    double t;  // deg C
    double h;  // kJ/kg
};

// The release's Table 15, and two at a locomotive's conditions.
const EnthalpyCase ENTHALPIES[] = {
    {"Low300K", 0.0035, 300 - 273.15, 2549.91145},
    {"Low700K", 0.0035, 700 - 273.15, 3335.68375},
    {"High700K", 30, 700 - 273.15, 2631.49474},
    {"TenBar250C", 1.0, 250, 2943.22217},
    {"FifteenBar350C", 1.5, 350, 3148.02773},
};

class SteamEnthalpyTest : public testing::TestWithParam<EnthalpyCase> {};

TEST_P(SteamEnthalpyTest, MatchesThePublishedValue) {
    const EnthalpyCase &c = GetParam();
    const double h = SuperheatedEnthalpy(c.p, c.t);
    // A relative error, so one limit serves every case: at 2943.22 kJ/kg it allows about 0.00003
    // kJ/kg, which is close to the last digits given.
    EXPECT_LT(std::fabs(h - c.h) / c.h, 1e-8) << "h = " << h;
}

INSTANTIATE_TEST_SUITE_P(Region2, SteamEnthalpyTest, testing::ValuesIn(ENTHALPIES), CaseName());

TEST(SuperheatedSteamTest, SpecificHeatAndGain) {
    // In J/(kg K), while the enthalpies and the gain are in kJ/kg.
    EXPECT_EQ(Shown(SteamSpecificHeat(1.0, 250), 2), "2211.62");
    EXPECT_EQ(SuperheatGain(1.0, 180, 180), 0);
    // Steam below the saturation temperature gives a gain of 0 and not a negative one.
    EXPECT_EQ(SuperheatGain(1.0, 180, 170), 0);
    // The gain is a difference of two region 2 enthalpies at the same pressure, so it starts from
    // exactly 0 at saturation.
    EXPECT_DOUBLE_EQ(SuperheatGain(1.0, 180, 250),
                     SuperheatedEnthalpy(1.0, 250) - SuperheatedEnthalpy(1.0, 180));
}

TEST(RootSearchTest, FindsTheRootWithinTheTolerance) {
    // A curve on which plain false position keeps one end for ever.
    const auto f = [](double x, double *pf) {
        *pf = std::exp(-x) - x * x * x;
        // The return value tells the search whether the function could be evaluated; the
        // function's value goes out through the pointer.
        return true;
    };
    double fLo;
    double fHi;
    // The caller supplies the values at both ends, and they must differ in sign: here 1 at x = 0
    // and about -26.95 at x = 3.
    f(0, &fLo);
    f(3, &fHi);
    double root = NAN;
    ASSERT_TRUE(FindRoot(f, 0, fLo, 3, fHi, 1e-12, &root));
    // Ten times the tolerance given to the search, which leaves room for rounding in the function
    // itself.
    EXPECT_NEAR(root, 0.7728829591492101, 1e-11);
}

TEST(RootSearchTest, GivesUpAfterItsEvaluationsOrAtAFailedOne) {
    int evaluations = 0;
    const auto f = [&](double x, double *pf) {
        evaluations = evaluations + 1;
        *pf = x < 0.3 ? 1 : -1;  // a step with no zero on it
        return true;
    };
    double root = NAN;
    // A tolerance no interval meets: the search ends at its limit.
    EXPECT_FALSE(FindRoot(f, 0, 1, 2, -1, -1, &root));
    // The end values are passed in, so only the points the search tries for itself are counted.
    EXPECT_EQ(evaluations, ROOT_SEARCH_LIMIT);

    // Both lambdas capture the same counter by reference, so it has to start again from 0.
    evaluations = 0;
    const auto fails = [&](double, double *) {
        evaluations = evaluations + 1;
        // True for the first two evaluations and false on the third.
        return evaluations < 3;
    };
    EXPECT_FALSE(FindRoot(fails, 0, 1, 1, -1, 1e-9, &root));
    // The count shows that the search stops at the failed evaluation and does not try another
    // point.
    EXPECT_EQ(evaluations, 3);
}

}  // namespace
