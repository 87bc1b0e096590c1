// The firebox model: the steam conditions at the working pressure, and the gas temperature into
// the firetubes with the heat the gas gives the firebox walls by natural convection on the way.
#pragma once

#include "modelstatus.h"

constexpr int FIREBOX_PASS_LIMIT = 1000;  // passes of the outlet temperature before giving up

// Tfire: the fire temperature, deg C. Reads dGrateArea, dFireboxArea, dPressure, dGasFireRatio
// and dGasFlow, and looks the working pressure up in the steam table. On MODEL_OK writes
// dSatTemp, dSteamEnthalpy, dTubeInletTemp and dConvectiveHeat; on a failure writes nothing.
// passLimit: the passes allowed before MODEL_FIREBOX_NOT_SETTLED.
ModelStatus CalcFireboxConvection(double Tfire, int passLimit = FIREBOX_PASS_LIMIT);

// The saturation temperature (deg C) and the saturated steam's enthalpy (kJ/kg) at a working
// pressure in psig, from the steam table; on a failure stores nothing.
ModelStatus LookupSteamConditions(double pressure, double *tsat, double *enthalpy);
