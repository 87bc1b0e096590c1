// x to a fixed power, for the steps of the models' loops: within about half a unit in the last
// place, as the C library's pow, in a fraction of its time.
#pragma once

#include <vector>

class FixedPower {
public:
    // x^y for y from -0.25 to 4, fast for x from 2^lowestExponent to under
    // 2^(highestExponent + 1), where the model's values lie; lowestExponent > -1022 and
    // highestExponent < 1024.
    FixedPower(double y, int lowestExponent, int highestExponent);

    // x^y; what std::pow gives outside the fast range.
    double operator()(double x) const;

private:
    static constexpr int INDEX_BITS = 8;  // the intervals of the mantissa, each with its entry
    static constexpr int INTERVALS = 1 << INDEX_BITS;
    static constexpr int DEGREE = 5;  // of the series of (1 + z)^y

    // (2^e x c)^y as a double and the ratio to it of what it leaves.
    struct Power {
        double rounded;
        double remainder;  // (exact - rounded) / rounded
    };

    double y;
    int lowest;
    double below;  // 2^lowest
    double above;  // 2^(highest + 1)
    double series[DEGREE];
    double reciprocals[INTERVALS];  // 1 / c of each interval's centre c
    std::vector<Power> powers;      // a row of INTERVALS for each exponent from lowest
};
