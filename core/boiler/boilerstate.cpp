// The calculation records, zero at program start and overwritten by each calculation.
#include "boilerstate.h"

BoilerInputs_t BoilerInputs;
BoilerResults_t BoilerResults;
