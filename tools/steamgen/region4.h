// Region 4 of IAPWS-IF97: the saturation line of water and steam.
#pragma once

namespace if97 {

// Saturation pressure (Pa) at temperature T (K), 273.15 K <= T <= 647.096 K.
double psat_T(double T);

}  // namespace if97
