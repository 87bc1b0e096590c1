// Integer powers for the terms of the formulation. Repeated squaring gives the same product on
// every machine, so the generated table is reproducible bit for bit.
#pragma once

namespace if97 {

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

}  // namespace if97
