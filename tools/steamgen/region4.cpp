// Region 4 of IAPWS-IF97: the saturation-pressure equation.
#include "region4.h"

#include <cmath>

namespace if97 {

namespace {

// Table 34: coefficients of the dimensionless saturation equation. The document counts them
// from 1, so n[0] is unused.
constexpr double n[] = {
    0,
    0.11670521452767e4,   // n1
    -0.72421316703206e6,  // n2
    -0.17073846940092e2,  // n3
    0.12020824702470e5,   // n4
    -0.32325550322333e7,  // n5
    0.14915108613530e2,   // n6
    -0.48232657361591e4,  // n7
    0.40511340542057e6,   // n8
    -0.23855557567849,    // n9
    0.65017534844798e3,   // n10
};

constexpr double pStar = 1e6;  // Pa
constexpr double TStar = 1;    // K

}  // namespace

double psat_T(double T) {
    const double theta = T / TStar + n[9] / (T / TStar - n[10]);
    const double A = theta * theta + n[1] * theta + n[2];
    const double B = n[3] * theta * theta + n[4] * theta + n[5];
    const double C = n[6] * theta * theta + n[7] * theta + n[8];
    const double ratio = 2 * C / (-B + std::sqrt(B * B - 4 * A * C));
    return pStar * ratio * ratio * ratio * ratio;
}

}  // namespace if97
