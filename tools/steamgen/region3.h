// Region 3 of IAPWS-IF97: water and steam near the critical point, from the Helmholtz free energy,
// and the saturated states that it gives below the critical temperature.
#pragma once

namespace if97 {

// Properties at density rho (kg/m3) and temperature T (K).
double p3_rhoT(double rho, double T);  // pressure, Pa
double h3_rhoT(double rho, double T);  // specific enthalpy, J/kg
double s3_rhoT(double rho, double T);  // specific entropy, J/(kg K)
double g3_rhoT(double rho, double T);  // specific Gibbs free energy, J/kg

// The liquid and vapour in equilibrium at temperature T (K), 623.15 K <= T < 647.096 K: equal
// pressure and equal Gibbs free energy.
struct Saturation3 {
    double rhoLiquid;  // kg/m3
    double rhoVapour;  // kg/m3
    double p;          // Pa
};
Saturation3 sat3_T(double T);

}  // namespace if97
