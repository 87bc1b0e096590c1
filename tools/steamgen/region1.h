// Region 1 of IAPWS-IF97: compressed and saturated liquid water, from the Gibbs free energy.
#pragma once

namespace if97 {

// Properties at pressure p (Pa) and temperature T (K), 273.15 K <= T <= 623.15 K.
double v1_pT(double p, double T);  // specific volume, m3/kg
double h1_pT(double p, double T);  // specific enthalpy, J/kg
double s1_pT(double p, double T);  // specific entropy, J/(kg K)

}  // namespace if97
