// The models' fixed powers: within about half a unit in the last place of the exact power over
// the whole fast range and at the edges of its intervals, exact where the power is a double, and
// the C library's pow to the bit outside the range.
#include "fixedpower.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "casename.h"

namespace {

using test_case::PrintTo;

struct PowerCase {
    const char *name;
    double y;
    int lowest;  // binary exponents of the fast range
    int highest;
};

// The powers the models take, over the ranges they take them in.
const PowerCase POWERS[] = {
    {"GasViscosity", 1.5, -3, 3},   {"TurbulentReynolds", -0.2, 13, 34},
    {"WallViscosity", 0.14, -3, 3}, {"EntranceCube", 3, 0, 3},
    {"FireFourth", 4, 8, 16},       {"FireCube", 3, 8, 16},
};

// How far got is from the exact power, in units in the last place of the double nearest it.
double UlpsFromExact(double got, double x, double y) {
    const long double exact = std::pow(static_cast<long double>(x), static_cast<long double>(y));
    const auto nearest = static_cast<double>(exact);
    const double ulp = std::nextafter(nearest, std::numeric_limits<double>::infinity()) - nearest;
    return static_cast<double>(std::fabs(static_cast<long double>(got) - exact) / ulp);
}

// Points spread over the fast range, and the first, middle and last double of every interval of
// every exponent, where the series is taken farthest from its centre.
std::vector<double> Arguments(const PowerCase &c) {
    std::vector<double> xs;
    std::mt19937_64 random(23);
    std::uniform_real_distribution<double> exponent(c.lowest, c.highest + 1);
    for (int n = 0; n < 100000; ++n) {
        xs.push_back(std::exp2(exponent(random)));
    }
    for (int e = c.lowest; e <= c.highest; ++e) {
        for (int i = 0; i < 256; ++i) {
            const double start = std::ldexp(1 + i / 256.0, e);
            const double end = std::ldexp(1 + (i + 1) / 256.0, e);
            xs.push_back(start);
            xs.push_back((start + end) / 2);
            xs.push_back(std::nextafter(end, 0.0));
        }
    }
    return xs;
}

class FixedPowerTest : public testing::TestWithParam<PowerCase> {};

TEST_P(FixedPowerTest, WithinHalfAUnitInTheLastPlaceOverTheRange) {
    const PowerCase &c = GetParam();
    const FixedPower power(c.y, c.lowest, c.highest);
    double worst = 0;
    double worstAt = 0;
    for (double x : Arguments(c)) {
        const double ulps = UlpsFromExact(power(x), x, c.y);
        if (ulps > worst) {
            worst = ulps;
            worstAt = x;
        }
    }
    EXPECT_LT(worst, 0.53) << "at x = " << worstAt;
}

TEST_P(FixedPowerTest, IsTheLibrarysPowOutsideTheRange) {
    const PowerCase &c = GetParam();
    const FixedPower power(c.y, c.lowest, c.highest);
    const double inf = std::numeric_limits<double>::infinity();
    const double below = std::ldexp(1.0, c.lowest);
    const double above = std::ldexp(1.0, c.highest + 1);
    const double xs[] = {0.0,
                         -0.0,
                         -1.0,
                         -above,
                         std::nextafter(below, 0.0),
                         above,
                         1e-310,
                         1e300,
                         inf,
                         -inf,
                         std::numeric_limits<double>::quiet_NaN()};
    for (double x : xs) {
        const double expected = std::pow(x, c.y);
        const double got = power(x);
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(got)) << "at x = " << x;
        } else {
            EXPECT_EQ(std::bit_cast<uint64_t>(got), std::bit_cast<uint64_t>(expected))
                << "at x = " << x;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ModelPowers, FixedPowerTest, testing::ValuesIn(POWERS), CaseName());

TEST(FixedPowerExactTest, PowersThatAreDoublesComeOutExact) {
    struct Exact {
        double y;
        double x;
        double expected;
    };
    const Exact cases[] = {{3, 2, 8},       {3, 0.5, 0.125}, {3, 3, 27},         {4, 3, 81},
                           {4, 300, 8.1e9}, {1.5, 4, 8},     {1.5, 0.25, 0.125}, {1.5, 1, 1}};
    for (const Exact &c : cases) {
        const FixedPower power(c.y, -3, 9);
        EXPECT_EQ(power(c.x), c.expected) << c.x << "^" << c.y;
    }
}

}  // namespace
