// The firing data of a boiler calculation: the six inputs of the boiler dialog that the design
// record does not hold, each with the text it was given as and the number read from it.
#pragma once

#include "boilercalc.h"
#include "boilerinputs.h"

#include <array>
#include <string>

struct FiringInputInfo {
    const char *option;     // "coal": the option --coal and the sweep name coal
    const char *label;      // the boiler dialog's label
    const char *heading;    // short column heading
    const char *unit;       // "" for a plain ratio
    const char *suggested;  // the dialog's suggestion; nullptr when the input is required
};

// In the order of the boiler dialog's fields.
inline constexpr FiringInputInfo FIRING_INPUT_INFO[FIRING_INPUTS] = {
    {"coal", "Coal size (in.)", "Coal size", "in.", nullptr},
    {"depth", "Firebed thickness (in.)", "Firebed", "in.", nullptr},
    {"cv", "Calorific value (Btu/lb.)", "Calorific value", "Btu/lb", SUGGESTED_CALORIFIC_VALUE},
    {"ratio", "Ratio: Fluegas/Fire temp.", "Gas/fire ratio", "", SUGGESTED_GAS_FIRE_RATIO},
    {"excess", "Excess air  (%)", "Excess air", "%", SUGGESTED_EXCESS_AIR},
    {"loading", "Grate loading (lb/sq.ft.hr)", "Grate loading", "lb/sq.ft.hr",
     SUGGESTED_GRATE_LOADING},
};

struct FiringValue {
    std::string text;  // as given, or as a sweep step shows it
    double value = 0;  // read from text as the dialog reads its field
};

using FiringData = std::array<FiringValue, FIRING_INPUTS>;
