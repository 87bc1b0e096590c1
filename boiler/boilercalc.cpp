// The boiler calculation: not built yet.
#include "boilercalc.h"

ModelStatus CalculateBoilerPerformance(void) { return MODEL_FIRE_NOT_SETTLED; }

void GetShownBoilerResults(const BoilerResults_t &, ShownBoilerResult[SHOWN_BOILER_RESULTS]) {}
