// The gas-side pressure losses: through the firetubes and up through the firebed.
#pragma once

#include "modelstatus.h"

// Reads dTubeLength, dTubeBore, nTubes, dGrateArea, dCoalSize, dFirebedDepth, dGasFlow,
// dTubeInletTemp, dSmokeboxTemp and dFireGasTemp. On MODEL_OK writes dTubeLoss and dFirebedLoss
// (Pa); on a failure writes nothing.
ModelStatus CalcGasPressureLosses();

// The friction factor of a tube of bore d and length L (m) at Reynolds number Re: the laminar
// polynomial in ln(Re x d / L) up to 2000 inclusive, 0.079 / Re^0.25 above, with no blend.
double TubeFrictionFactor(double Re, double d, double L);
