// The steps of a tick or speed loop: round ranges give their ticks, and every range ends,
// those whose step cannot move the value included.
#include "ticksteps.h"

#include "casename.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using test_case::PrintTo;

constexpr double TWO_TO_53 = 9007199254740992.0;
constexpr double INF = std::numeric_limits<double>::infinity();
const double NaN = std::nan("");

struct StepCase {
    const char *name;
    double first, last, step;
    std::vector<double> values;
};

const StepCase STEP_CASES[] = {
    {"RoundSpeeds", 0, 90, 20, {0, 20, 40, 60, 80}},
    {"EndWithinAMillionthOfAStep", 0, 0.3 - 1e-12, 0.1, {0, 0.1, 0.2, 0.1 * 3}},
    {"WorkedOutFromTheFirstNotAddedUp", 0.1, 0.7, 0.1, {0.1, 0.1 + 0.1, 0.1 + 2 * 0.1,
                                                         0.1 + 3 * 0.1, 0.1 + 4 * 0.1,
                                                         0.1 + 5 * 0.1, 0.1 + 6 * 0.1}},
    {"OneSpeedAt1e16", 1e16, 1e16, 1, {1e16}},
    {"StepBelowTheSpacingAt1e16", 1e16, 1e16 + 8, 1, {1e16}},
    {"AFewSpacingsAbove2To53", TWO_TO_53, TWO_TO_53 + 8, 1, {TWO_TO_53}},
    {"StepOfTwoSpacingsAbove2To53", TWO_TO_53, TWO_TO_53 + 8, 4, {TWO_TO_53, TWO_TO_53 + 4,
                                                                  TWO_TO_53 + 8}},
    {"ZeroStep", 5, 10, 0, {5}},
    {"NegativeStep", 5, 10, -1, {5}},
    {"StepNotANumber", 5, 10, NaN, {}},
    {"InfiniteStep", 0, INF, INF, {0}},
    {"PastTheLargestDouble", 1.5e308, INF, 1e308, {1.5e308}},
    {"EmptyRange", 10, 5, 1, {}},
    {"FirstNotANumber", NaN, 10, 1, {}},
};

class StepValuesTest : public testing::TestWithParam<StepCase> {};

TEST_P(StepValuesTest, EndsWithTheRangesValues) {
    const StepCase &c = GetParam();
    EXPECT_EQ(StepValues(c.first, c.last, c.step, MAX_AXIS_TICKS), c.values);
}

INSTANTIATE_TEST_SUITE_P(Ranges, StepValuesTest, testing::ValuesIn(STEP_CASES), CaseName());

TEST(StepValues, StopsAtTheCountWhereTheRangeHasMore) {
    const std::vector<double> values = StepValues(0, 1e300, 1, MAX_AXIS_TICKS);
    ASSERT_EQ(values.size(), MAX_AXIS_TICKS);
    EXPECT_EQ(values.back(), static_cast<double>(MAX_AXIS_TICKS - 1));
}

}  // namespace
