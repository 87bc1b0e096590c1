// The command line of korvel-calc: the files, the designs, the firing data, a sweep, the form
// of the output and the plot.
#pragma once

#include "designcalc.h"
#include "firinginputs.h"

#include <optional>
#include <string>
#include <vector>

constexpr int MAX_SWEEP_STEPS = 10000;

// One firing input stepped from FROM to TO, the steps as a user would type them.
struct SweepRange {
    FiringInput input = FIRING_LOADING;
    std::vector<FiringValue> steps;
};

enum class OutputForm { Table, Csv, Json };

constexpr char DEFAULT_DATA_FILE[] = "korvel.dat";
constexpr char DEFAULT_STEAM_FILE[] = "binpstm.bin";

// Which speed factors and water rate a design takes: by its superheater flues, or as told.
enum class SteamKind { ByRecord, Saturated, Superheated };

constexpr double DEFAULT_ADHESION_FACTOR = 4.0;

// How --road calculates the road performance: by the cylinder model from the boiler's steam,
// or by the builders' speed factors and a constant water rate.
enum class RoadModel { Steam, Factors };

// The road performance asked for by --speed, --road, --water-rate, --adhesion and --saturated
// or --superheated.
struct RoadOptions {
    RoadModel model = RoadModel::Steam;
    double fromMph = 0;
    double toMph = 0;
    double stepMph = 0;
    int speeds = 0;          // in the range, both ends included
    int speedDecimals = 0;   // of the range as typed
    double waterRate = 0;    // lb of steam per IHP-hour; 0: the default for each design
    double adhesionFactor = DEFAULT_ADHESION_FACTOR;
    SteamKind steam = SteamKind::ByRecord;
    bool curves = false;     // with --plot: each road's curve, at speeds between the steps too
};

struct CalcOptions {
    std::string dataFile;              // empty: DEFAULT_DATA_FILE, as FindDefaultFile finds it
    std::string steamFile;             // empty: DEFAULT_STEAM_FILE, likewise
    std::vector<std::string> designs;  // names as given; none: every design of the file
    FiringData firing;                 // the suggested values where no option gives one
    std::optional<SweepRange> sweep;
    OutputForm form = OutputForm::Table;
    std::optional<RoadOptions> road;  // with --speed
    bool ratios = false;
    BoilerModel boiler = BoilerModel::Tubes;  // --boiler
    std::string plotFile;  // empty: no plot
    unsigned jobs = 0;     // worker processes; 0: one per usable core
    bool help = false;
    bool version = false;
};

// Reads the arguments after the program's name. false, with the reason in error, when they do
// not make a usable command.
bool ParseCalcOptions(const std::vector<std::string> &args, CalcOptions &options,
                      std::string &error);

// A number written out whole: an optional sign, digits with an optional decimal point, an
// optional exponent, nothing before or after, finite and at most 31 characters long (what a
// dialog field holds). The value is the one the dialogs read from the same text.
bool ParseStrictNumber(const std::string &text, double &value);

// The folder the launcher runs the program in: $XDG_DATA_HOME/korvel, or, when that is not set
// or not an absolute path, $HOME/.local/share/korvel; empty when HOME is not set either.
std::string WorkingFolder();

// Where a file that no option names is read from: name in the current folder when there is
// one by that name, else in the working folder. false when it is in neither, with error naming
// both places, what the file is and the option that names one.
bool FindDefaultFile(const std::string &name, const std::string &what, const std::string &option,
                     std::string &path, std::string &error);

const char *CalcHelpText();
