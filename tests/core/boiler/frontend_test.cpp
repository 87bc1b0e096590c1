// The front end against the worked draughts and blastpipe pressure, its symmetries, and its
// failures.
#include "frontend.h"

#include <gtest/gtest.h>

#include <cmath>

#include "boilerstate.h"
#include "casename.h"
#include "recordsnapshot.h"
#include "shown.h"

namespace {

using test_case::PrintTo;

// Clears both global records first, so no value from an earlier test survives. CalcDraught and
// CalcBlastpipePressure take only an output pointer and work from these globals, so a test calls
// this before them and then changes single fields.
void SetFrontEnd(double nozzle, double choke, double evaporation, double enthalpy) {
    BoilerInputs = {};
    BoilerResults = {};
    BoilerInputs.dNozzleDia = nozzle;
    BoilerInputs.dChokeDia = choke;
    BoilerResults.dEvaporation = evaporation;
    BoilerResults.dSteamEnthalpy = enthalpy;
}

// Starts from NaN, which equals nothing: if the calculation stores no value, the caller's own
// comparison fails too, because EXPECT_EQ records a failure here without stopping the test.
double Draught() {
    double draught = NAN;
    EXPECT_EQ(CalcDraught(&draught), MODEL_OK);
    return draught;
}

double BlastpipePressure() {
    double pressure = NAN;
    EXPECT_EQ(CalcBlastpipePressure(&pressure), MODEL_OK);
    return pressure;
}

struct DraughtCase {
    const char *name;
    double nozzle;             // in
    double choke;              // in
    double evaporation;        // kg/s
    const char *shownDraught;  // inches of water
};

class DraughtWorkedTest : public testing::TestWithParam<DraughtCase> {};

TEST_P(DraughtWorkedTest, ShowsTheWorkedDraught) {
    const DraughtCase &c = GetParam();
    SetFrontEnd(c.nozzle, c.choke, c.evaporation, 2790);
    // Compares the rounded text, so the worked figure has to agree only to the two decimals shown:
    // "6.37" inches stands for about 1587 Pa, which is 6.37 * 25.4 * 9.81.
    EXPECT_EQ(Shown(InchesOfWater(Draught()), 2), c.shownDraught);
}

INSTANTIATE_TEST_SUITE_P(Designs, DraughtWorkedTest,
                         testing::Values(DraughtCase{"FiveInchNozzle", 5, 15, 2, "6.37"},
                                         DraughtCase{"FourAndAHalfInchNozzle", 4.5, 14, 1.5,
                                                     "5.08"}),
                         CaseName());

TEST(FrontEndTest, ShowsTheWorkedBlastpipePressure) {
    SetFrontEnd(5, 15, 2, 2790);
    // 3.64 psig is 3.64 / 145 + 0.1013, or about 0.1264 MPa absolute.
    EXPECT_EQ(Shown(Psig(BlastpipePressure()), 2), "3.64");
}

TEST(FrontEndTest, DoublingTheChokeDividesTheDraughtByFour) {
    SetFrontEnd(5, 15, 2, 2790);
    const double draught = Draught();
    BoilerInputs.dChokeDia = 30;
    // Exact equality is fair here: doubling the diameter and multiplying by 4 change only binary
    // exponents, so an inverse-square law gives the same digits.
    EXPECT_EQ(Draught() * 4, draught);
}

TEST(FrontEndTest, NozzleToChokeDistanceChangesNothing) {
    SetFrontEnd(5, 15, 2, 2790);
    const double draught = Draught();
    const double pressure = BlastpipePressure();
    // SetFrontEnd left this distance at 0, so the comparison is between 0 and 60.
    BoilerInputs.dNozzleToChoke = 60;
    EXPECT_EQ(Draught(), draught);
    EXPECT_EQ(BlastpipePressure(), pressure);
}

TEST(FrontEndTest, NoEvaporationLeavesTheBlastpipeAtAtmosphericPressure) {
    SetFrontEnd(5, 15, 0, 2790);
    EXPECT_EQ(Draught(), 0);
    // Must be exactly the constant that Psig subtracts; a pressure a hair lower would show as
    // "-0.00" in the next check.
    EXPECT_EQ(BlastpipePressure(), 0.1013);
    EXPECT_EQ(Shown(Psig(BlastpipePressure()), 2), "0.00");
}

TEST(FrontEndTest, NegativeEvaporationActsAsItsMagnitude) {
    SetFrontEnd(5, 15, 2, 2790);
    const double draught = Draught();
    const double pressure = BlastpipePressure();
    BoilerResults.dEvaporation = -2;
    EXPECT_EQ(Draught(), draught);
    EXPECT_EQ(BlastpipePressure(), pressure);
}

TEST(FrontEndTest, InfiniteEvaporationFailsAndStoresNothing) {
    SetFrontEnd(5, 15, HUGE_VAL, 2790);
    // Taken after the setup, so the infinite flow is part of the copy and only a write by the two
    // calculations can differ from it.
    const RecordsSnapshot before;
    // A marker that must survive the failing call, since a refused calculation may not touch its
    // output either.
    double draught = -1;
    double pressure = -1;
    EXPECT_EQ(CalcDraught(&draught), MODEL_INPUT_NOT_A_NUMBER);
    EXPECT_EQ(CalcBlastpipePressure(&pressure), MODEL_INPUT_NOT_A_NUMBER);
    EXPECT_EQ(draught, -1);
    EXPECT_EQ(pressure, -1);
    EXPECT_TRUE(before.Unchanged());
}

// Below the enthalpies of saturated steam the product of pressure and volume turns negative,
// and a large enough flow leaves the expansion without a root.
TEST(FrontEndTest, EnthalpyOutsideTheSteamRangeFails) {
    SetFrontEnd(5, 15, 4, 0);
    double pressure = -1;
    EXPECT_EQ(CalcBlastpipePressure(&pressure), MODEL_BLASTPIPE_NOT_FINITE);
    // Every input is finite here, so the failure arises inside the calculation, and the output
    // must still be left alone.
    EXPECT_EQ(pressure, -1);
}

}  // namespace
