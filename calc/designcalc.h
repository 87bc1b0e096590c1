// One design calculated as the boiler and tractive effort dialogs calculate it, with the texts
// they would show.
#pragma once

#include "boilercalc.h"
#include "superheatermodel.h"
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

// The boiler model a run calculates with: the first model's firetubes alone, or the second,
// firetubes and superheater flues with the superheater.
enum class BoilerModel { Tubes, Superheater };

// A result the superheater model shows, in its order.
struct SuperheaterColumn {
    const char *key;      // JSON and CSV name
    const char *heading;  // table heading
    const char *unit;
};

// clang-format off
inline constexpr SuperheaterColumn SUPERHEATER_COLUMNS[SHOWN_SUPERHEATER_RESULTS] = {
    {"evaporation",       "Evaporation", "lb/hr"},
    {"steam_temp",        "Steam",       "deg C"},
    {"smokebox_temp",     "Smokebox",    "deg C"},
    {"tube_outlet_temp",  "From tubes",  "deg C"},
    {"flue_outlet_temp",  "From flues",  "deg C"},
    {"gas_through_flues", "Via flues",   "%"},
    {"efficiency",        "Efficiency",  "%"},
    {"heat_to_steam",     "To steam",    "kW"},
    {"superheater_heat",  "S/heater",    "kW"},
    {"firebox_vacuum",    "F/box vac.",  "in water"},
    {"smokebox_vacuum",   "S/box vac.",  "in water"},
    {"draught",           "Draught",     "in water"},
    {"blastpipe_pressure", "Blastpipe",  "psig"},
};
// clang-format on

// A model's boiler columns, in the order of DesignResult::boiler, and the places among them of
// the figures that a plot and the road performance take.
struct BoilerColumnSet {
    const char *name;  // as --boiler and "boiler_model" write it
    int count;
    int evaporation;
    int efficiency;
    int smokeboxVacuum;
    int draught;
    int steamTemp;  // -1 where the model has none
};
const BoilerColumnSet &ColumnsOf(BoilerModel model);
// Column c of the model's: its JSON and CSV name, its table heading and its unit.
const char *BoilerColumnKey(BoilerModel model, int c);
const char *BoilerColumnHeading(BoilerModel model, int c);
const char *BoilerColumnUnit(BoilerModel model, int c);

constexpr int MAX_BOILER_COLUMNS = SHOWN_BOILER_RESULTS;
static_assert(SHOWN_SUPERHEATER_RESULTS <= MAX_BOILER_COLUMNS);

struct DesignResult {
    std::string name;   // UTF-8
    FiringData firing;  // as calculated
    BoilerModel model = BoilerModel::Tubes;
    bool boilerDone = false;
    std::string error;  // why there are no boiler results
    // Texts of the model's columns, ColumnsOf(model).count of them, and the values behind them.
    std::array<std::string, MAX_BOILER_COLUMNS> boiler;
    std::array<double, MAX_BOILER_COLUMNS> boilerValues{};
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

// Runs the boiler calculation on the thread's own BoilerInputs and BoilerResults (and, for the
// superheater model or the steam side, its SuperheaterResults); the steam table must be loaded.
DesignResult CalculateDesign(const DesignInputs &design, const FiringData &firing,
                             bool withSteamSide = false, BoilerModel model = BoilerModel::Tubes);
DesignResult CalculateDesign(const LocoRecord &record, const FiringData &firing,
                             bool withSteamSide = false, BoilerModel model = BoilerModel::Tubes);
