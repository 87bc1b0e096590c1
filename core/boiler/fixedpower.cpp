// x = 2^e x m with m in [1, 2) in an interval of centre c: x^y = 2^(e y) x c^y x (1 + z)^y with
// z = (m - c) / c, |z| < 2^-9. The powers 2^(e y) and c^y are worked out once, in long double,
// and their products kept as a double and the ratio of what it leaves; (1 + z)^y is its binomial
// series to z^5, whose next term is under 2^-57 for y from -0.25 to 4. z is m - c, exact, times
// 1 / c, so its own rounding changes the series by far less than a unit in the last place.
#include "fixedpower.h"

#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>

namespace {

constexpr int MANTISSA_BITS = 52;
constexpr uint64_t FRACTION_MASK = (uint64_t{1} << MANTISSA_BITS) - 1;
constexpr int EXPONENT_BIAS = 1023;
constexpr uint64_t ONE = uint64_t{EXPONENT_BIAS} << MANTISSA_BITS;  // the bits of 1.0

}  // namespace

FixedPower::FixedPower(double power, int lowestExponent, int highestExponent)
    : y(power),
      lowest(lowestExponent),
      below(std::ldexp(1.0, lowestExponent)),
      above(std::ldexp(1.0, highestExponent + 1)) {
    assert(y >= -0.25 && y <= 4);
    assert(lowestExponent > -EXPONENT_BIAS + 1 && highestExponent <= EXPONENT_BIAS &&
           lowestExponent <= highestExponent);
    long double coefficient = 1;
    for (int n = 1; n <= DEGREE; ++n) {
        coefficient = coefficient * (static_cast<long double>(y) - (n - 1)) / n;
        series[n - 1] = static_cast<double>(coefficient);
    }
    long double centrePowers[INTERVALS];
    for (int i = 0; i < INTERVALS; ++i) {
        const double c = 1 + (i + 0.5) / INTERVALS;
        reciprocals[i] = 1 / c;
        centrePowers[i] = std::pow(static_cast<long double>(c), y);
    }
    for (int e = lowestExponent; e <= highestExponent; ++e) {
        const long double twos = std::exp2(static_cast<long double>(y) * e);
        for (const long double centrePower : centrePowers) {
            const long double exact = twos * centrePower;
            const auto rounded = static_cast<double>(exact);
            powers.push_back({rounded, static_cast<double>((exact - rounded) / rounded)});
        }
    }
}

double FixedPower::operator()(double x) const {
    if (!(x >= below && x < above)) {
        return std::pow(x, y);
    }
    constexpr int CENTRE_SHIFT = MANTISSA_BITS - INDEX_BITS;  // the bits below an interval's
    constexpr uint64_t HALF_INTERVAL = uint64_t{1} << (CENTRE_SHIFT - 1);
    const auto bits = std::bit_cast<uint64_t>(x);
    const int e = static_cast<int>(bits >> MANTISSA_BITS) - EXPONENT_BIAS;
    const auto i = static_cast<int>((bits & FRACTION_MASK) >> CENTRE_SHIFT);
    const uint64_t mantissa = (bits & FRACTION_MASK) | ONE;
    const double m = std::bit_cast<double>(mantissa);
    const double c =
        std::bit_cast<double>((mantissa >> CENTRE_SHIFT << CENTRE_SHIFT) | HALF_INTERVAL);

    const Power &power = powers[static_cast<size_t>((e - lowest) * INTERVALS + i)];
    const double z = (m - c) * reciprocals[i];
    const double z2 = z * z;
    const double z3 = z2 * z;
    // The series less its 1, with the remainder of the power: z3 apart so that the sums overlap.
    const double small = ((series[0] * z + power.remainder) + series[1] * z2) +
                         z3 * ((series[2] + series[3] * z) + series[4] * z2);
    return power.rounded + power.rounded * small;
}
