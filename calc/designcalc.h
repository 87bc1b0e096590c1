// One design calculated as the boiler and tractive effort dialogs calculate it, with the texts
// they would show.
#pragma once

#include "boilercalc.h"
#include "firinginputs.h"
#include "locorecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A result the boiler dialog shows, in the order of its fields.
struct BoilerColumn {
    BoilerResultKey result;
    const char *key;      // JSON and CSV name
    const char *heading;  // table heading
    const char *unit;
};

// clang-format off
inline constexpr BoilerColumn BOILER_COLUMNS[SHOWN_BOILER_RESULTS] = {
    {BoilerResultKey::FireTemp,          "fire_temp",          "Fire",        "deg C"},
    {BoilerResultKey::TubeInletTemp,     "tube_inlet_temp",    "Into tubes",  "deg C"},
    {BoilerResultKey::SmokeboxTemp,      "smokebox_temp",      "Smokebox",    "deg C"},
    {BoilerResultKey::FireboxVacuum,     "firebox_vacuum",     "F/box vac.",  "in water"},
    {BoilerResultKey::SmokeboxVacuum,    "smokebox_vacuum",    "S/box vac.",  "in water"},
    {BoilerResultKey::BlastpipePressure, "blastpipe_pressure", "Blastpipe",   "psig"},
    {BoilerResultKey::GasFlow,           "gas_flow",           "Gas flow",    "lb/hr"},
    {BoilerResultKey::Evaporation,       "evaporation",        "Evaporation", "lb/hr"},
    {BoilerResultKey::RadiantHeat,       "radiant_heat",       "Radiant",     "kW"},
    {BoilerResultKey::ConvectiveHeat,    "convective_heat",    "Convective",  "kW"},
    {BoilerResultKey::HeatToSteam,       "heat_to_steam",      "To steam",    "kW"},
    {BoilerResultKey::Efficiency,        "efficiency",         "Efficiency",  "%"},
    {BoilerResultKey::TubeReynolds,      "tube_reynolds",      "Reynolds",    ""},
    {BoilerResultKey::Draught,           "draught",            "Draught",     "in water"},
};
// clang-format on

// Places in BOILER_COLUMNS of the results that the plot draws.
constexpr int COLUMN_SMOKEBOX_VACUUM = 4;
constexpr int COLUMN_EVAPORATION = 7;
constexpr int COLUMN_EFFICIENCY = 11;
constexpr int COLUMN_DRAUGHT = 13;

// The boiler's steam as the cylinder model takes it: the second boiler model's at the same
// firing data, whatever the boiler results' own model.
struct SteamSide {
    bool done = false;
    std::string error;           // why there is none
    double evaporationLbHr = 0;  // unrounded
    double tempC = 0;            // the saturation temperature without superheat
    double enthalpy = 0;         // kJ/kg of the outlet steam
};

struct DesignResult {
    std::string name;   // UTF-8
    FiringData firing;  // as calculated
    bool boilerDone = false;
    std::string error;                                        // why there are no boiler results
    std::array<std::string, SHOWN_BOILER_RESULTS> boiler;     // texts, by BOILER_COLUMNS
    std::array<double, SHOWN_BOILER_RESULTS> boilerValues{};  // the values behind them
    SteamSide steam;  // with the boiler results, when asked for
    bool tractiveDone = false;
    std::string errorTractive;   // why there is no tractive effort
    std::string mep;             // psig
    std::string tractiveEffort;  // lb
};

// A design's values as the dialogs read them, read once for every firing data it is calculated
// with: every value of the record passes through the text that the locomotive data dialog shows
// for it and is read back as the dialogs read it.
struct DesignInputs {
    std::string name;                         // UTF-8
    BoilerInputs_t boiler{};                  // the dimensions; no firing data
    std::vector<const char *> boilerMissing;  // labels of the fields the boiler lacks
    bool tractiveDone = false;                // the tractive effort, which no firing data enters
    std::string errorTractive;
    std::string mep;
    std::string tractiveEffort;
};

DesignInputs ReadDesignInputs(const LocoRecord &record);

// Runs the boiler calculation on the thread's own BoilerInputs and BoilerResults; the steam table
// must be loaded.
DesignResult CalculateDesign(const DesignInputs &design, const FiringData &firing,
                             bool withSteamSide = false);
DesignResult CalculateDesign(const LocoRecord &record, const FiringData &firing,
                             bool withSteamSide = false);
