// A typical full-size design with the suggested firing data, and the boiler calculation run on
// it.
#pragma once

#include "modelstatus.h"

// Overwrites BoilerInputs with the design and the firing data.
void SetTypicalDesign();

// The boiler calculation on BoilerInputs, with the draught in Pa and the blastpipe pressure in
// MPa absolute as the front end works them out.
ModelStatus RunModels(double *pDraught, double *pBlastpipePressure);
