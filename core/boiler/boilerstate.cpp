// The calculation records, a thread's own, zero when it starts and overwritten by each
// calculation.
#include "boilerstate.h"

thread_local constinit BoilerInputs_t BoilerInputs{};
thread_local constinit BoilerResults_t BoilerResults{};
