// The gas-side pressure losses: through the firetubes and up through the firebed.
#pragma once

#include "modelstatus.h"

// Reads dTubeLength, dTubeBore, nTubes, dGrateArea, dCoalSize, dFirebedDepth, dGasFlow,
// dTubeInletTemp, dSmokeboxTemp and dFireGasTemp. On MODEL_OK writes dTubeLoss and dFirebedLoss
// (Pa); on a failure writes nothing.
ModelStatus CalcGasPressureLosses();

// Pa: the loss of a tube of bore d and length L (m), for a mass flux G (kg/(m2 s)) and friction
// factor f, the gas entering at T1 and leaving at T2 (deg C): wall friction, the change of
// momentum as the gas cools, and the entry, in units of G^2 / rho at the mean temperature.
double TubeLoss(double G, double f, double L, double d, double T1, double T2);

// Pa: the loss through a firebed of depth zb (m) of lumps of size dc (m) on a grate of area Ag
// (m2), for a gas flow m (kg/s) leaving the fire at Tf (deg C).
double FirebedLoss(double m, double Tf, double Ag, double dc, double zb);

// kg/m3, of the flue gas at T deg C.
double GasDensity(double T);

// The friction factor of a tube of bore d and length L (m) at Reynolds number Re: the laminar
// polynomial in ln(Re x d / L) up to 2000 inclusive, 0.079 / Re^0.25 above, with no blend.
double TubeFrictionFactor(double Re, double d, double L);
