// Region 3 of IAPWS-IF97: the dimensionless Helmholtz free energy phi(delta, tau), the properties
// that follow from it, and the phase equilibrium that it gives below the critical temperature.
#include "region3.h"

#include <cmath>

#include "if97constants.h"
#include "if97terms.h"
#include "region4.h"

namespace if97 {

namespace {

// Table 30: coefficient of the logarithmic term, i = 1 ...
constexpr double n1 = 0.10658070028513e1;

// ... and coefficients and exponents of the power terms, i = 2 to 40.
// clang-format off
constexpr Term table30[] = {
    { 2,  0,  0, -0.15732845290239e2},
    { 3,  0,  1,  0.20944396974307e2},
    { 4,  0,  2, -0.76867707878716e1},
    { 5,  0,  7,  0.26185947787954e1},
    { 6,  0, 10, -0.28080781148620e1},
    { 7,  0, 12,  0.12053369696517e1},
    { 8,  0, 23, -0.84566812812502e-2},
    { 9,  1,  2, -0.12654315477714e1},
    {10,  1,  6, -0.11524407806681e1},
    {11,  1, 15,  0.88521043984318},
    {12,  1, 17, -0.64207765181607},
    {13,  2,  0,  0.38493460186671},
    {14,  2,  2, -0.85214708824206},
    {15,  2,  6,  0.48972281541877e1},
    {16,  2,  7, -0.30502617256965e1},
    {17,  2, 22,  0.39420536879154e-1},
    {18,  2, 26,  0.12558408424308},
    {19,  3,  0, -0.27999329698710},
    {20,  3,  2,  0.13899799569460e1},
    {21,  3,  4, -0.20189915023570e1},
    {22,  3, 16, -0.82147637173963e-2},
    {23,  3, 26, -0.47596035734923},
    {24,  4,  0,  0.43984074473500e-1},
    {25,  4,  2, -0.44476435428739},
    {26,  4,  4,  0.90572070719733},
    {27,  4, 26,  0.70522450087967},
    {28,  5,  1,  0.10770512626332},
    {29,  5,  3, -0.32913623258954},
    {30,  5, 26, -0.50871062041158},
    {31,  6,  0, -0.22175400873096e-1},
    {32,  6,  2,  0.94260751665092e-1},
    {33,  6, 26,  0.16436278447961},
    {34,  7,  2, -0.13503372241348e-1},
    {35,  8, 26, -0.14834345352472e-1},
    {36,  9,  2,  0.57922953628084e-3},
    {37,  9, 26,  0.32308904703711e-2},
    {38, 10,  0,  0.80964802996215e-4},
    {39, 10,  1, -0.16557679795037e-3},
    {40, 11, 26, -0.44923899061815e-4},
};
// clang-format on

constexpr double rhoStar = rhoc;  // kg/m3
constexpr double TStar = Tc;      // K

// phi and its first derivatives by delta and by tau.
struct Phi {
    double phi = 0;
    double phi_delta = 0;
    double phi_tau = 0;
};

Phi Phi3(double rho, double T) {
    const double delta = rho / rhoStar;
    const Series s = SumTerms(table30, delta, TStar / T);
    return {n1 * std::log(delta) + s.value, n1 / delta + s.d_x, s.d_y};
}

// Densities between which the saturated liquid and vapour of region 3 are searched, and the step
// of the search: fine enough that no step holds more than one root of p3(rho, T) = p.
constexpr double rhoSearchLow = 50;    // kg/m3
constexpr double rhoSearchHigh = 800;  // kg/m3
constexpr double rhoSearchStep = 0.5;  // kg/m3
constexpr int maxEquilibriumSteps = 100;
constexpr double pEquilibriumTolerance = 1e-13;  // relative change of the pressure at the end

// Halves [lo, hi], over which p3(rho, T) - p changes sign, down to adjacent doubles.
double BisectDensity(double p, double T, double lo, double hi) {
    const bool riseAtHi = p3_rhoT(hi, T) > p;
    for (;;) {
        const double mid = lo + (hi - lo) / 2;
        if (mid <= lo || mid >= hi) {
            return mid;
        }
        if ((p3_rhoT(mid, T) > p) == riseAtHi) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
}

// The vapour is the lowest density with pressure p on the isotherm, the liquid the highest; the
// root between them lies on the unstable part of the isotherm.
double VapourDensity(double p, double T) {
    double rho = rhoSearchLow;
    while (p3_rhoT(rho + rhoSearchStep, T) < p) {
        rho += rhoSearchStep;
    }
    return BisectDensity(p, T, rho, rho + rhoSearchStep);
}

double LiquidDensity(double p, double T) {
    double rho = rhoSearchHigh;
    while (p3_rhoT(rho - rhoSearchStep, T) > p) {
        rho -= rhoSearchStep;
    }
    return BisectDensity(p, T, rho - rhoSearchStep, rho);
}

}  // namespace

double p3_rhoT(double rho, double T) {
    const double delta = rho / rhoStar;
    return rho * R * T * delta * Phi3(rho, T).phi_delta;
}

double h3_rhoT(double rho, double T) {
    const double delta = rho / rhoStar;
    const double tau = TStar / T;
    const Phi f = Phi3(rho, T);
    return R * T * (tau * f.phi_tau + delta * f.phi_delta);
}

double s3_rhoT(double rho, double T) {
    const double tau = TStar / T;
    const Phi f = Phi3(rho, T);
    return R * (tau * f.phi_tau - f.phi);
}

double g3_rhoT(double rho, double T) {
    const double delta = rho / rhoStar;
    const Phi f = Phi3(rho, T);
    return R * T * (f.phi + delta * f.phi_delta);
}

// Newton's method on the pressure, from the saturation-pressure equation: at each pressure the two
// phases are found on the isotherm, and the difference of their Gibbs free energies, whose
// derivative by pressure is the difference of their specific volumes, gives the next pressure.
Saturation3 sat3_T(double T) {
    Saturation3 sat{0, 0, psat_T(T)};
    for (int step = 0; step < maxEquilibriumSteps; ++step) {
        sat.rhoLiquid = LiquidDensity(sat.p, T);
        sat.rhoVapour = VapourDensity(sat.p, T);
        const double dg = g3_rhoT(sat.rhoLiquid, T) - g3_rhoT(sat.rhoVapour, T);
        const double dv = 1 / sat.rhoLiquid - 1 / sat.rhoVapour;
        const double next = sat.p - dg / dv;
        if (std::fabs(next - sat.p) <= pEquilibriumTolerance * sat.p) {
            break;
        }
        sat.p = next;
    }
    return sat;
}

}  // namespace if97
