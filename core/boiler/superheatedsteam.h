// Superheated steam in the superheater elements: its enthalpy from IAPWS-IF97 region 2, its
// specific heat and viscosity, and the film coefficient on the inside of an element pipe.
#pragma once

// kJ/kg at p MPa absolute and t deg C, by region 2 with no range test (it is used a little
// below the saturation temperature too).
double SuperheatedEnthalpy(double p, double t);

// kJ/kg: the enthalpy the steam gains from tsat to tsh at p MPa; 0 unless tsh > tsat.
double SuperheatGain(double p, double tsat, double tsh);

// J/(kg K): the specific heat at p MPa and t deg C, a central difference over 1 K.
double SteamSpecificHeat(double p, double t);

// Pa s: a straight line through the viscosity of steam at 200 to 450 deg C.
double SteamViscosity(double t);

// W/(m2 K), Dittus-Boelter for heating, inside an element pipe of bore di (m) carrying a steam
// flow ms (kg/s) at a mean temperature tm (deg C) and p MPa.
double ElementFilmCoefficient(double ms, double di, double p, double tm);
