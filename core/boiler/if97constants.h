// The reference constants of the industrial formulation for water and steam (IAPWS-IF97).
#pragma once

namespace if97 {

constexpr double R = 461.526;    // J/(kg K), specific gas constant of water
constexpr double Tc = 647.096;   // K, critical temperature
constexpr double pc = 22.064e6;  // Pa, critical pressure
constexpr double rhoc = 322;     // kg/m3, critical density

constexpr double T0 = 273.15;  // K at 0 deg C

}  // namespace if97
