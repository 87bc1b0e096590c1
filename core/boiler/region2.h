// Region 2 of IAPWS-IF97: superheated and saturated steam, from the Gibbs free energy.
#pragma once

namespace if97 {

// Properties at pressure p (Pa) and temperature T (K), 273.15 K <= T <= 623.15 K for p up to the
// saturation pressure.
double v2_pT(double p, double T);  // specific volume, m3/kg
double h2_pT(double p, double T);  // specific enthalpy, J/kg
double s2_pT(double p, double T);  // specific entropy, J/(kg K)

}  // namespace if97
