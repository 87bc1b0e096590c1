// One design calculated as the boiler and tractive effort dialogs calculate it, with the texts
// they would show.
#pragma once

#include "boilercalc.h"
#include "boilerdl.h"
#include "firinginputs.h"
#include "locorecord.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A result the boiler dialog shows, in the order of its fields.
struct BoilerColumn {
    int16_t nControl;     // the boiler dialog's field
    const char *key;      // JSON and CSV name
    const char *heading;  // table heading
    const char *unit;
};

// clang-format off
inline constexpr BoilerColumn BOILER_COLUMNS[SHOWN_BOILER_RESULTS] = {
    {IDC_FIRETEMP,        "fire_temp",          "Fire",        "deg C"},
    {IDC_TUBEINLETTEMP,   "tube_inlet_temp",    "Into tubes",  "deg C"},
    {IDC_SMOKEBOXTEMP,    "smokebox_temp",      "Smokebox",    "deg C"},
    {IDC_FIREBOXVACUUM,   "firebox_vacuum",     "F/box vac.",  "in water"},
    {IDC_SMOKEBOXVACUUM,  "smokebox_vacuum",    "S/box vac.",  "in water"},
    {IDC_BLASTPIPEPRESS,  "blastpipe_pressure", "Blastpipe",   "psig"},
    {IDC_GASFLOW,         "gas_flow",           "Gas flow",    "lb/hr"},
    {IDC_EVAPORATION,     "evaporation",        "Evaporation", "lb/hr"},
    {IDC_RADIANTHEAT,     "radiant_heat",       "Radiant",     "kW"},
    {IDC_CONVECTIVEHEAT,  "convective_heat",    "Convective",  "kW"},
    {IDC_HEATTOSTEAM,     "heat_to_steam",      "To steam",    "kW"},
    {IDC_EFFICIENCY,      "efficiency",         "Efficiency",  "%"},
    {IDC_TUBEREYNOLDS,    "tube_reynolds",      "Reynolds",    ""},
    {IDC_DRAUGHT,         "draught",            "Draught",     "in water"},
};
// clang-format on

// Places in BOILER_COLUMNS of the results that the plot draws.
constexpr int COLUMN_SMOKEBOX_VACUUM = 4;
constexpr int COLUMN_EVAPORATION = 7;
constexpr int COLUMN_EFFICIENCY = 11;
constexpr int COLUMN_DRAUGHT = 13;

// The boiler's steam as the cylinder model takes it.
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
    SteamSide steam;  // with the boiler results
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

// Runs the boiler calculation on the process's BoilerInputs and BoilerResults, and so one at a
// time; the steam table must be loaded.
DesignResult CalculateDesign(const DesignInputs &design, const FiringData &firing);
DesignResult CalculateDesign(const LocoRecord &record, const FiringData &firing);
