// The firetube model: the gas followed along one firetube in steps of one bore, cooled toward the
// saturation temperature by a Stanton number chosen by flow regime.
#pragma once

#include "modelstatus.h"

// Reads dTubeBore, dTubeLength, nTubes, dSatTemp, dGasFlow and dTubeInletTemp. On MODEL_OK writes
// dSmokeboxTemp and dTubeReynolds (of the last step), and the number of steps through pSteps when
// it is given; on a failure writes nothing.
ModelStatus CalcTubes(int *pSteps = nullptr);

// The Stanton number of step `step` (from 1) for a gas at Reynolds number Re whose viscosity is
// viscosityRatio times that at the wall: laminar up to 2000, turbulent from 10000, and between
// them a straight line in Re from the laminar value at 2000 to the turbulent value at 10000.
double TubeHeatCoefficient(double Re, double viscosityRatio, int step);

// Laminar Stanton number, with the entrance length and the correction for the viscosity at the
// wall (viscosityRatio: the gas's viscosity over the wall's, at dSatTemp).
double LaminarTubeCoefficient(double Re, double viscosityRatio, int step);

// Turbulent Stanton number, with an entrance factor by step; the wall does not enter it.
double TurbulentTubeCoefficient(double Re, int step);
