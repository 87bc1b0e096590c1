// The firebox model: the steam conditions at the working pressure, and the gas temperature into
// the firetubes with the heat the gas gives the firebox walls by natural convection on the way.
#pragma once

#include "modelstatus.h"

constexpr int FIREBOX_PASS_LIMIT = 1000;  // passes of the outlet temperature before giving up

// Tfire: the fire temperature, deg C. Reads dGrateArea, dFireboxArea, dPressure, dGasFireRatio
// and dGasFlow, and looks the working pressure up in the steam table. On MODEL_OK writes
// dSatTemp, dSteamEnthalpy, dTubeInletTemp and dConvectiveHeat; on a failure writes nothing.
ModelStatus CalcFireboxConvection(double Tfire);
