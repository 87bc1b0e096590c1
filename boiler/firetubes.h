// The firetube model: the gas followed along one firetube in steps of one bore, cooled toward the
// saturation temperature by a Stanton number chosen by flow regime.
#pragma once

#include "modelstatus.h"

// Reads dTubeBore, dTubeLength, nTubes, dSatTemp, dGasFlow and dTubeInletTemp. On MODEL_OK writes
// dSmokeboxTemp and dTubeReynolds (of the last step), and the number of steps through pSteps when
// it is given; on a failure writes nothing.
ModelStatus CalcTubes(int *pSteps = nullptr);

// The Stanton number of step `step` (from 1) for a gas at Reynolds number Re and T deg C: laminar
// up to 2000, turbulent from 10000, and between them a straight line in Re from the laminar value
// at 2000 to the turbulent value at 10000.
double TubeHeatCoefficient(double Re, double T, int step);

// Laminar Stanton number, with the entrance length and the viscosity at the wall (dSatTemp).
double LaminarTubeCoefficient(double Re, double T, int step);

// Turbulent Stanton number, with an entrance factor by step; it does not depend on T.
double TurbulentTubeCoefficient(double Re, double T, int step);
