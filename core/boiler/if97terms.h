// The terms of which the formulation's equations are sums, n x^I y^J, and their evaluation.
#pragma once

#include <span>

namespace if97 {

struct Term {
    int i;  // the row of the document's table
    int I;
    int J;
    double n;
};

// x to an integer power by repeated squaring: the same product on every machine keeps the
// generated table reproducible bit for bit.
inline double Power(double x, int n) {
    if (n < 0) {
        return 1 / Power(x, -n);
    }
    double result = 1;
    while (n > 0) {
        if (n & 1) {
            result *= x;
        }
        x *= x;
        n >>= 1;
    }
    return result;
}

// The sum of n x^I y^J over the terms, and its derivatives by x and by y.
struct Series {
    double value = 0;
    double d_x = 0;
    double d_y = 0;
};

inline Series SumTerms(std::span<const Term> terms, double x, double y) {
    Series s;
    for (const Term &t : terms) {
        s.value += t.n * Power(x, t.I) * Power(y, t.J);
        s.d_x += t.n * t.I * Power(x, t.I - 1) * Power(y, t.J);
        s.d_y += t.n * Power(x, t.I) * t.J * Power(y, t.J - 1);
    }
    return s;
}

}  // namespace if97
