// The superheater model's two made-up designs, A (full size, elements) and B (7 1/4 in. gauge,
// bare flues), each with its one firing set, put into BoilerInputs.
#pragma once

#include "boilerstate.h"

// Overwrites BoilerInputs with design A or B.
void SetDesignA();
void SetDesignB();
