// The parts of the cylinder model against their check values: the valve events of the Zeuner
// diagram and the superheated steam of IAPWS-IF97 region 2.
#include "cylindersteam.h"
#include "valveevents.h"

#include "casename.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using test_case::PrintTo;

struct EventsCase {
    const char *name;
    double cutOff;
    double release, compression, preAdmission, opening;
};

class ZeunerEvents : public testing::TestWithParam<EventsCase> {};

TEST_P(ZeunerEvents, AreTheCheckValues) {
    const EventsCase &c = GetParam();
    const ValveEvents e = EventsOfCutOff(c.cutOff, 0.08, 0);
    // The check values have six or seven figures.
    EXPECT_NEAR(e.release / c.release, 1, 5e-6);
    EXPECT_NEAR(e.compression / c.compression, 1, 5e-6);
    EXPECT_NEAR(e.preAdmission / c.preAdmission, 1, 5e-6);
    EXPECT_NEAR(e.opening / c.opening, 1, 5e-6);
}

INSTANTIATE_TEST_SUITE_P(
    CutOffs, ZeunerEvents,
    testing::Values(EventsCase{"FullGear", 0.75, 0.927356, 0.0726441, 0.000492854, 1.080513},
                    EventsCase{"Quarter", 0.25, 0.720665, 0.279335, 0.00441826, 0.203550},
                    EventsCase{"Short", 0.05, 0.529687, 0.470313, 0.0273381, 0.0819086}),
    CaseName());

TEST(ZeunerMidGear, IsTheShortestCutOff) {
    EXPECT_NEAR(MidGearCutOff(0.08), 0.037037, 5e-7);
    EXPECT_NEAR(MidGearCutOff(0.08), 0.08 / (2 * 1.08), 1e-12);
}

struct SteamCase {
    const char *name;
    double mpa, kelvin;
    double volume, entropy;  // m3/kg, kJ/(kg K)
};

class RegionTwo : public testing::TestWithParam<SteamCase> {};

TEST_P(RegionTwo, IsTheReleaseTable15) {
    const SteamCase &c = GetParam();
    const double psia = c.mpa * 145;
    const double celsius = c.kelvin - 273.15;
    EXPECT_NEAR(RegionTwoVolume(psia, celsius) / c.volume, 1, 1e-8);
    EXPECT_NEAR(RegionTwoEntropy(psia, celsius) / c.entropy, 1, 1e-8);
}

INSTANTIATE_TEST_SUITE_P(
    Table15, RegionTwo,
    testing::Values(SteamCase{"LowCool", 0.0035, 300, 39.4913866, 8.52238967},
                    SteamCase{"LowHot", 0.0035, 700, 92.3015898, 10.1749996},
                    SteamCase{"High", 30, 700, 0.00542946619, 5.17540298}),
    CaseName());

}  // namespace
