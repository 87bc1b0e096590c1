// Regions 1 and 2 are given by a dimensionless Gibbs free energy gamma(pi, tau); the properties
// follow from it by the same relations in both.
#pragma once

#include "if97constants.h"

namespace if97 {

// gamma and its first derivatives by pi and by tau.
struct Gamma {
    double gamma = 0;
    double gamma_pi = 0;
    double gamma_tau = 0;
};

// At pressure p (Pa), temperature T (K) and the region's reduced pi and tau.
inline double v_Gamma(const Gamma &g, double pi, double p, double T) {  // m3/kg
    return R * T / p * pi * g.gamma_pi;
}
inline double h_Gamma(const Gamma &g, double tau, double T) {  // J/kg
    return R * T * tau * g.gamma_tau;
}
inline double s_Gamma(const Gamma &g, double tau) {  // J/(kg K)
    return R * (tau * g.gamma_tau - g.gamma);
}

}  // namespace if97
