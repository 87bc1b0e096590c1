// The boiler calculation without windows: the models in their order and the driver's own
// steps, from BoilerInputs to BoilerResults, and the results as the boiler dialog shows them.
#pragma once

#include <cstdint>

#include "boilerstate.h"
#include "modelstatus.h"

// The firing data the boiler dialog suggests when it opens, and korvel-calc when not told.
inline constexpr char SUGGESTED_CALORIFIC_VALUE[] = "13000";
inline constexpr char SUGGESTED_GAS_FIRE_RATIO[] = "1.0";
inline constexpr char SUGGESTED_EXCESS_AIR[] = "50";
inline constexpr char SUGGESTED_GRATE_LOADING[] = "25";

// Runs on BoilerInputs as the driver has read it (dialog units): the grate loading and
// calorific value conversions, the firebed, firebox, tube and pressure loss models, heat to
// steam, evaporation, draught, blastpipe pressure, efficiency and the two vacuums. On MODEL_OK
// BoilerResults holds every result; on a failure BoilerResults is exactly as it was.
ModelStatus CalculateBoilerPerformance(void);

// The results the boiler dialog shows, each by its own name; the dialog has their controls.
enum class BoilerResultKey {
    FireTemp,
    Evaporation,
    TubeInletTemp,
    SmokeboxTemp,
    GasFlow,
    HeatToSteam,
    RadiantHeat,
    ConvectiveHeat,
    FireboxVacuum,
    SmokeboxVacuum,
    BlastpipePressure,
    Efficiency,
    TubeReynolds,
    Draught,
};

// One of the fourteen results the dialog shows, in the order ShowBoilerResults writes them.
struct ShownBoilerResult {
    BoilerResultKey key;
    double dValue;      // in the unit the field shows
    int16_t nDecimals;  // as WriteFieldNumber formats it
};
constexpr int SHOWN_BOILER_RESULTS = 14;
void GetShownBoilerResults(const BoilerResults_t &results,
                           ShownBoilerResult shown[SHOWN_BOILER_RESULTS]);
