// The boiler calculation without windows: the models in their order and the driver's own
// steps, from BoilerInputs to BoilerResults, and the results as the boiler dialog shows them.
#pragma once

#include <cstdint>

#include "boilerstate.h"
#include "modelstatus.h"

// Runs on BoilerInputs as the driver has read it (dialog units): the grate loading and
// calorific value conversions, the firebed, firebox, tube and pressure loss models, heat to
// steam, evaporation, draught, blastpipe pressure, efficiency and the two vacuums. On MODEL_OK
// BoilerResults holds every result; on a failure BoilerResults is exactly as it was.
ModelStatus CalculateBoilerPerformance(void);

// One of the fourteen results the dialog shows, in the order ShowBoilerResults writes them.
struct ShownBoilerResult {
    int16_t nControl;   // the dialog's field
    double dValue;      // in the unit the field shows
    int16_t nDecimals;  // as WriteFieldNumber formats it
};
constexpr int SHOWN_BOILER_RESULTS = 14;
void GetShownBoilerResults(const BoilerResults_t &results,
                           ShownBoilerResult shown[SHOWN_BOILER_RESULTS]);
