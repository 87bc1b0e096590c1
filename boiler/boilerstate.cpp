// The calculation records, zero at program start and overwritten by each calculation.
#include "boilerstate.h"

thread_local BoilerInputs_t BoilerInputs;
thread_local BoilerResults_t BoilerResults;
