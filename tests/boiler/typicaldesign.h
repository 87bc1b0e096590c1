// A typical full-size design with the suggested firing data, and the models run on it in the
// order of the boiler calculation.
#pragma once

#include "modelstatus.h"

// Overwrites BoilerInputs with the design and the firing data.
void SetTypicalDesign();

// The grate loading of the firing data in kg/m2 s.
double TypicalGrateLoading();

// Runs every model in the order of the boiler calculation, with the heat to steam and the
// evaporation between the pressure losses and the front end; stops at the first failure.
ModelStatus RunModels(double *pDraught, double *pBlastpipePressure);
