// The steam of the cylinder model: the saturation table by pressure, superheated steam from
// IAPWS-IF97 region 2, and the boiler's outlet steam taken without loss of enthalpy to a lower
// pressure. Pressures in psia; a failure throws CylinderFailure.
#pragma once

// A row of the saturation table interpolated at a pressure.
struct Saturation {
    double tempC = 0;  // the fractional row index
    double vf = 0, vg = 0;  // m3/kg
    double hf = 0, hg = 0;  // kJ/kg
    double sf = 0, sg = 0;  // kJ/(kg K)
};

// The steam at a pressure: its density, temperature and dryness (1 when superheated).
struct SteamState {
    double densityLbFt3 = 0;
    double tempC = 0;
    double dryness = 0;
    double saturationTempC = 0;  // at the pressure
};

// The saturation table at pressurePsia.
Saturation SaturationAt(double pressurePsia);

// IAPWS-IF97 region 2 at pressurePsia and tempC: kJ/kg, m3/kg and kJ/(kg K).
double RegionTwoEnthalpy(double pressurePsia, double tempC);
double RegionTwoVolume(double pressurePsia, double tempC);
double RegionTwoEntropy(double pressurePsia, double tempC);

// lb/ft3 of a specific volume in m3/kg.
double DensityOfVolume(double volumeM3Kg);

// The temperature, deg C, at which superheated steam at pressurePsia has the enthalpy.
double TempOfEnthalpy(double pressurePsia, double enthalpy, double saturationTempC);

// Steam of enthalpy h0 (kJ/kg) at pressurePsia.
SteamState ThrottledSteam(double pressurePsia, double h0);
// Dry saturated steam at pressurePsia: the exhaust.
double ExhaustDensity(double pressurePsia);
