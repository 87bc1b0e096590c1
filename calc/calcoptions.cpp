// Reading the command line of korvel-calc.
#include "calcoptions.h"

#include "fieldtext.h"
#include "plotsteps.h"
#include "roadperf.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace {

constexpr int MAX_STEP_DECIMALS = 15;
constexpr unsigned MAX_JOBS = 1024;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Decimal places a number written as text carries: its fraction digits, less its exponent.
int DecimalPlaces(const std::string &text) {
    const size_t point = text.find('.');
    const size_t exponent = text.find_first_of("eE");
    int places = 0;
    if (point != std::string::npos) {
        places =
            static_cast<int>((exponent == std::string::npos ? text.size() : exponent) - point - 1);
    }
    if (exponent != std::string::npos) {
        places -= std::atoi(text.c_str() + exponent + 1);
    }
    return std::clamp(places, 0, MAX_STEP_DECIMALS);
}

const FiringInputInfo *FindFiringInput(const std::string &option, FiringInput *input) {
    for (int i = 0; i < FIRING_INPUTS; ++i) {
        if (option == FIRING_INPUT_INFO[i].option) {
            *input = static_cast<FiringInput>(i);
            return &FIRING_INPUT_INFO[i];
        }
    }
    return nullptr;
}

std::string Quoted(const std::string &text) {
    return "\"" + text + "\"";
}

// Excess air of -100 % or less leaves the fire no air at all: no firing has it.
constexpr double NO_AIR_EXCESS = -100;  // per cent

bool IsPossibleFiring(FiringInput input, double value, const std::string &option,
                      const std::string &text, std::string &error) {
    if (input == FIRING_EXCESS && !(value > NO_AIR_EXCESS)) {
        error = option + ": excess air must be above -100 %, at which the fire has no air, not " +
                text;
        return false;
    }
    return true;
}

// FROM:TO:STEP from text at start: three numbers, the step above 0 and the end not below the
// start. The option's name begins each error; form tells what was expected.
bool ParseRange(const std::string &text, size_t start, const std::string &option,
                const std::string &form, std::string (&parts)[3], double (&bounds)[3],
                std::string &error) {
    for (int p = 0; p < 3; ++p) {
        const size_t colon = text.find(':', start);
        if ((colon == std::string::npos) != (p == 2)) {
            error = option + ": expected " + form + ", not " + Quoted(text);
            return false;
        }
        parts[p] = text.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        start = colon + 1;
    }
    for (int p = 0; p < 3; ++p) {
        if (!ParseStrictNumber(parts[p], bounds[p])) {
            error = option + ": " + Quoted(parts[p]) + " is not a number";
            return false;
        }
    }
    if (!(bounds[2] > 0)) {
        error = option + ": the step must be greater than 0";
        return false;
    }
    if (bounds[1] < bounds[0]) {
        error = option + ": the end, " + parts[1] + ", is below the start, " + parts[0];
        return false;
    }
    return true;
}

int RangeDecimals(const std::string (&parts)[3]) {
    return std::max({DecimalPlaces(parts[0]), DecimalPlaces(parts[1]), DecimalPlaces(parts[2])});
}

bool ParseSweep(const std::string &sweepText, SweepRange &sweep, std::string &error) {
    const std::string form = "NAME=FROM:TO:STEP, as in loading=10:120:5";
    const size_t equals = sweepText.find('=');
    if (equals == std::string::npos) {
        error = "--sweep: expected " + form + ", not " + Quoted(sweepText);
        return false;
    }
    const std::string name = sweepText.substr(0, equals);
    if (FindFiringInput(name, &sweep.input) == nullptr) {
        error = "--sweep: " + Quoted(name) +
                " is not a firing input; sweep one of coal, depth, cv, ratio, excess, loading";
        return false;
    }
    std::string parts[3];
    double bounds[3];
    if (!ParseRange(sweepText, equals + 1, "--sweep", form, parts, bounds, error)) {
        return false;
    }
    const double from = bounds[0];
    const double to = bounds[1];
    const double step = bounds[2];
    // A step that lands on the end within rounding counts, so 0.1:0.3:0.1 has three steps.
    const double count = std::floor((to - from) / step + 1e-9) + 1;
    if (!(count <= MAX_SWEEP_STEPS)) {
        error = "--sweep: more than " + std::to_string(MAX_SWEEP_STEPS) + " steps";
        return false;
    }
    // Each step as a user would type it, so that it reads as the dialog reads that text.
    const int decimals = RangeDecimals(parts);
    sweep.steps.clear();
    for (int i = 0; i < static_cast<int>(count); ++i) {
        char text[FIELD_TEXT_SIZE];
        FormatFieldNumber(from + i * step, static_cast<int16_t>(decimals), text);
        if (!sweep.steps.empty() && sweep.steps.back().text == text) {
            error = "--sweep: the step " + parts[2] +
                    " is finer than a step's text can show: two steps both read " + text;
            return false;
        }
        sweep.steps.push_back({text, ParseFieldNumber(text)});
    }
    // The first step is the least.
    if (!IsPossibleFiring(sweep.input, sweep.steps.front().value, "--sweep " + name,
                          sweep.steps.front().text, error)) {
        return false;
    }
    return true;
}

bool ParseSpeeds(const std::string &text, RoadOptions &road, std::string &error) {
    std::string parts[3];
    double bounds[3];
    if (!ParseRange(text, 0, "--speed", "FROM:TO:STEP in mph, as in 0:90:5", parts, bounds,
                    error)) {
        return false;
    }
    if (bounds[0] < 0) {
        error = "--speed: the start, " + parts[0] + ", is below 0 mph";
        return false;
    }
    road.fromMph = bounds[0];
    road.toMph = bounds[1];
    road.stepMph = bounds[2];
    road.speeds = RoadSpeedCount(road.fromMph, road.toMph, road.stepMph);
    if (road.speeds > MAX_SWEEP_STEPS) {
        error = "--speed: more than " + std::to_string(MAX_SWEEP_STEPS) + " speeds";
        return false;
    }
    road.speedDecimals = RangeDecimals(parts);
    return true;
}

// A number above 0 for the option name, what describing it in the error.
bool ParsePositive(const std::string &name, const std::string &text, const char *what,
                   double &value, std::string &error) {
    if (!ParseStrictNumber(text, value)) {
        error = "--" + name + ": " + Quoted(text) + " is not a number";
        return false;
    }
    if (!(value > 0)) {
        error = "--" + name + ": " + what + " must be greater than 0, not " + text;
        return false;
    }
    return true;
}

bool ParseJobs(const std::string &text, unsigned &jobs, std::string &error) {
    unsigned value = 0;
    bool valid = !text.empty() && text.size() <= 4;
    for (char c : text) {
        valid = valid && IsDigit(c);
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (!valid || value < 1 || value > MAX_JOBS) {
        error = "--jobs: " + Quoted(text) + " is not a number of workers from 1 to " +
                std::to_string(MAX_JOBS);
        return false;
    }
    jobs = value;
    return true;
}

}  // namespace

bool ParseStrictNumber(const std::string &text, double &value) {
    // A field also reads blanks around its number, and a blank text as 0: an option does not.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    if (text.empty() || text.size() >= FIELD_TEXT_SIZE || blank(text.front()) ||
        blank(text.back()) || !IsFieldNumberText(text.c_str())) {
        return false;
    }
    value = ParseFieldNumber(text.c_str());
    return true;
}

bool ParseCalcOptions(const std::vector<std::string> &args, CalcOptions &options,
                      std::string &error) {
    options = CalcOptions{};
    bool given[FIRING_INPUTS] = {};
    bool csv = false;
    bool json = false;
    bool namesOnly = false;
    RoadOptions road;
    bool speedGiven = false;
    std::vector<std::string> roadOnly;  // options given that need --speed
    std::vector<std::string> factorsOnly;  // options given that belong to --road factors
    bool modelGiven = false;

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (namesOnly || arg == "-" || arg.empty() || arg[0] != '-') {
            options.designs.push_back(arg);
            continue;
        }
        if (arg == "--") {
            namesOnly = true;
            continue;
        }
        if (arg.rfind("--", 0) != 0) {
            error = "unknown option " + Quoted(arg);
            return false;
        }
        const size_t equals = arg.find('=');
        const std::string name =
            arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const bool inlineValue = equals != std::string::npos;
        std::string value;
        auto takeValue = [&]() {
            if (inlineValue) {
                value = arg.substr(equals + 1);
                return true;
            }
            if (i + 1 < args.size()) {
                value = args[++i];
                return true;
            }
            error = "--" + name + " needs a value";
            return false;
        };

        if (name == "help" || name == "version" || name == "csv" || name == "json" ||
            name == "ratios" || name == "saturated" || name == "superheated") {
            if (inlineValue) {
                error = "--" + name + " takes no value";
                return false;
            }
            options.help = options.help || name == "help";
            options.version = options.version || name == "version";
            csv = csv || name == "csv";
            json = json || name == "json";
            options.ratios = options.ratios || name == "ratios";
            if (name == "saturated" || name == "superheated") {
                const SteamKind kind =
                    name == "saturated" ? SteamKind::Saturated : SteamKind::Superheated;
                if (road.steam != SteamKind::ByRecord && road.steam != kind) {
                    error = "--saturated and --superheated cannot be combined";
                    return false;
                }
                road.steam = kind;
                roadOnly.push_back(name);
                factorsOnly.push_back(name);
            }
            continue;
        }
        if (name != "data" && name != "steam" && name != "sweep" && name != "plot" &&
            name != "jobs" && name != "speed" && name != "water-rate" && name != "adhesion" &&
            name != "boiler" && name != "road") {
            FiringInput input;
            if (FindFiringInput(name, &input) == nullptr) {
                error = "unknown option " + Quoted(arg);
                return false;
            }
            if (!takeValue()) {
                return false;
            }
            if (!ParseStrictNumber(value, options.firing[input].value)) {
                error = "--" + name + ": " + Quoted(value) + " is not a number";
                return false;
            }
            if (!IsPossibleFiring(input, options.firing[input].value, "--" + name, value, error)) {
                return false;
            }
            options.firing[input].text = value;
            given[input] = true;
            continue;
        }
        if (!takeValue()) {
            return false;
        }
        if ((name == "data" || name == "steam" || name == "plot") && value.empty()) {
            error = "--" + name + " needs a file name";
            return false;
        }
        if (name == "data") {
            options.dataFile = value;
        } else if (name == "steam") {
            options.steamFile = value;
        } else if (name == "plot") {
            options.plotFile = value;
        } else if (name == "jobs") {
            if (!ParseJobs(value, options.jobs, error)) {
                return false;
            }
        } else if (name == "boiler") {
            if (value != "tubes" && value != "superheater") {
                error = "--boiler: " + Quoted(value) + " is neither tubes nor superheater";
                return false;
            }
            options.boiler = value == "tubes" ? BoilerModel::Tubes : BoilerModel::Superheater;
        } else if (name == "speed") {
            if (speedGiven) {
                error = "only one --speed can be given";
                return false;
            }
            speedGiven = true;
            if (!ParseSpeeds(value, road, error)) {
                return false;
            }
        } else if (name == "road") {
            if (value != "steam" && value != "factors") {
                error = "--road: " + Quoted(value) + " is neither steam nor factors";
                return false;
            }
            if (modelGiven) {
                error = "only one --road can be given";
                return false;
            }
            modelGiven = true;
            road.model = value == "steam" ? RoadModel::Steam : RoadModel::Factors;
            roadOnly.push_back(name);
        } else if (name == "water-rate" || name == "adhesion") {
            const bool water = name == "water-rate";
            if (!ParsePositive(name, value, water ? "the water rate" : "the factor of adhesion",
                               water ? road.waterRate : road.adhesionFactor, error)) {
                return false;
            }
            roadOnly.push_back(name);
            if (water) {
                factorsOnly.push_back(name);
            }
        } else {
            if (options.sweep) {
                error = "only one --sweep can be given";
                return false;
            }
            options.sweep.emplace();
            if (!ParseSweep(value, *options.sweep, error)) {
                return false;
            }
        }
    }
    if (options.help || options.version) {
        return true;
    }

    if (csv && json) {
        error = "--csv and --json cannot be combined";
        return false;
    }
    options.form = csv ? OutputForm::Csv : json ? OutputForm::Json : OutputForm::Table;
    for (int f = 0; f < FIRING_INPUTS; ++f) {
        const FiringInputInfo &info = FIRING_INPUT_INFO[f];
        const bool swept = options.sweep && options.sweep->input == f;
        if (swept && given[f]) {
            error = std::string("--") + info.option + " and --sweep " + info.option +
                    "=... both give the " + info.heading;
            return false;
        }
        if (given[f] || swept) {
            continue;
        }
        if (info.suggested == nullptr) {
            std::string what = info.label;
            what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
            error = std::string("--") + info.option + " is required: the " + what;
            return false;
        }
        options.firing[f].text = info.suggested;
        options.firing[f].value = ParseFieldNumber(info.suggested);
    }
    if (!speedGiven && !roadOnly.empty()) {
        error = "--" + roadOnly.front() + " needs --speed: it sets the road performance";
        return false;
    }
    if (!factorsOnly.empty()) {
        // A constant water rate and a steam kind given by hand belong to the speed factors.
        if (modelGiven && road.model == RoadModel::Steam) {
            error = "--" + factorsOnly.front() +
                    " belongs to --road factors: the cylinder model takes the steam from the "
                    "boiler";
            return false;
        }
        road.model = RoadModel::Factors;
    }
    if (speedGiven) {
        road.curves = !options.plotFile.empty();
        options.road = road;
    }
    if (!options.plotFile.empty()) {
        if (!options.sweep && !options.road) {
            error = "--plot needs --sweep or --speed: the curves are drawn against the swept "
                    "input, or against speed";
            return false;
        }
        if (PlotFormatOf(options.plotFile) == PlotFormat::None) {
            error = "--plot: " + Quoted(options.plotFile) + " does not end in .svg or .png";
            return false;
        }
    }
    return true;
}

std::string WorkingFolder() {
    const char *dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        return std::string(dataHome) + "/korvel";
    }
    const char *home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        return "";
    }
    return std::string(home) + "/.local/share/korvel";
}

bool FindDefaultFile(const std::string &name, const std::string &what, const std::string &option,
                     std::string &path, std::string &error) {
    // Anything by that name is the user's file, even one that cannot be read: its error tells.
    const auto present = [](const std::string &candidate) {
        struct stat status {};
        return ::lstat(candidate.c_str(), &status) == 0 || errno != ENOENT;
    };
    if (present(name)) {
        path = name;
        return true;
    }
    const std::string folder = WorkingFolder();
    if (!folder.empty() && present(folder + "/" + name)) {
        path = folder + "/" + name;
        return true;
    }
    error =
        what + " " + name + " is neither in the current folder nor in " +
        (folder.empty() ? "the working folder, which is unknown while HOME is not set" : folder) +
        "; name one with " + option;
    return false;
}

const char *CalcHelpText() {
    return R"(Usage: korvel-calc [OPTION]... [DESIGN]...
Calculates the boiler performance and the nominal tractive effort of the locomotive designs
of a data file, with the very figures the boiler and tractive effort dialogs show. Names the
DESIGNs to calculate; every design of the file when none is named.
  example: korvel-calc --coal 1.5 --depth 6 "Brackenmoor 4-6-0"

Files (by default those of the current folder, else those of korvel's working folder,
$XDG_DATA_HOME/korvel or ~/.local/share/korvel):
  --data FILE       the locomotive data file (default korvel.dat)
                      example: --data ~/.local/share/korvel/korvel.dat
  --steam FILE      the steam table (default binpstm.bin)
                      example: --steam data/binpstm.bin

Firing data, as in the boiler dialog (the suggested values are the defaults):
  --coal IN         coal size, in.; required
                      example: --coal 1.5
  --depth IN        firebed thickness, in.; required
                      example: --depth 6
  --cv BTU          calorific value, Btu/lb (default 13000)
                      example: --cv 12500
  --ratio R         ratio of flue gas to fire temperature (default 1.0)
                      example: --ratio 0.9
  --excess PCT      excess air, % (default 50), above -100
                      example: --excess 40
  --loading LB      grate loading, lb/sq.ft.hr (default 25)
                      example: --loading 60
  Numbers are read strictly: digits with an optional sign, decimal point and exponent.

Boiler model:
  --boiler MODEL    tubes (the default): the boiler dialog's model, all the gas through the
                    firetubes; it leaves out the superheater flues and elements and the steam
                    temperature, and counts the superheater's heat as evaporation.
                    superheater: the gas divided between firetubes and superheater flues by
                    equal draught loss, elements in the flues and the steam temperature from
                    their heat balance; its columns are evaporation, steam temperature, the
                    smokebox gas and that from the tubes and the flues, the share of the gas
                    through the flues, efficiency, heat to water and steam and of it the
                    superheater's, both vacuums, draught and blastpipe pressure. It leaves out
                    gas radiation in tubes and flues, the return bends' heat and losses, the
                    steam's own pressure drop and the elements' uneven steam, soot, scale,
                    leaks, feed-water heating and superheated exhaust in the blastpipe.
                    The road performance and the plots take its figures too.
                      example: --boiler superheater

Performance curves:
  --sweep NAME=FROM:TO:STEP
                    calculates each step of one firing input, NAME one of coal, depth, cv,
                    ratio, excess, loading; that input's own option is then not given;
                    at most 10000 steps, more than a plot can show, so that a step typed
                    too small is refused; any number of designs
                      example: --sweep loading=10:120:5
  --plot FILE       draws evaporation, boiler efficiency, and smokebox vacuum beside the
                    draught available from the front end, against the swept input, one
                    colour per design, as SVG or PNG by the file's extension; with --speed,
                    the road performance against speed; on a logarithmic axis where designs
                    differ tenfold in size
                      example: --sweep loading=10:120:5 --plot curves.svg

Road performance, in the table and CSV a line per design and speed:
  --speed FROM:TO:STEP
                    adds each design's tractive effort and indicated horsepower at each speed
                    from FROM to TO mph, and what limits it there; at most 10000 speeds
                      example: --speed 0:90:5
  --road MODEL      steam (the default): the cylinder model, at each speed the cut-off
                    that uses the boiler's evaporation or, where the cylinders cannot take
                    that, their greatest effort, with the back pressure of the blastpipe at
                    the steam flow, each point's cut-off, pressures, MEP, steam and water
                    rate; factors: the least of the adhesion limit, adhesive weight / factor
                    of adhesion; the cylinder limit, the nominal effort x the builders' speed
                    factor at the piston speed; and the boiler limit, 375 x evaporation /
                    water rate / speed
                      example: --speed 0:90:5 --road factors
  --water-rate W    with --road factors, which it implies: lb of steam per indicated
                    horsepower-hour (default: 27 for a saturated, 20 for a superheated
                    engine, stated values, for want of a published table of water rates by
                    pressure and superheat)
                      example: --water-rate 22
  --adhesion F      factor of adhesion of the adhesion limit (default 4.0)
                      example: --adhesion 4.5
  --saturated       with --road factors, which it implies: takes every design for a
                    saturated engine, in its speed factors and water rate (default:
                    superheated where the design has superheater flues)
                      example: --speed 0:90:5 --saturated
  --superheated     likewise takes every design for a superheated engine
                      example: --speed 0:90:5 --superheated
  The cylinder model's boiler side is the superheater model at the run's firing data,
  whatever --boiler names: its evaporation and steam temperature. An engine is superheated
  when it has superheater flues and its steam is above the saturation temperature. One
  constant is fitted, the steam's velocity through the valve's opening, to published tests
  of a 4-8-4; the model leaves out the rod's angularity, leakage, heat loss from the
  cylinders and machine friction.
  The speed factors are the builders' table for saturated and superheated engines, every
  100 ft/min of piston speed, linear between, the last beyond: Cole's ratios (American
  Locomotive Company, 1914), reviewed in A. I. Lipetz, "Horsepower and Tractive Effort of
  Steam Locomotives", Transactions of the ASME RR-55-11 (1933); the rows have not been
  compared with a printed copy of the table, none having been found.
  With --plot, the plot shows tractive effort, solid, with its limits dashed or dotted,
  indicated horsepower and, by the cylinder model, the water rate against speed, one
  colour a design.
  Full power wants the grate loading of full power: at the suggested 25 lb/sq.ft.hr the
  boiler limits an engine from walking pace.
                      example: --loading 100 --speed 0:90:5 --plot road.png

Design ratios:
  --ratios          adds each design's tube and flue heating surfaces (on the bores),
                    evaporative surface, grate area, evaporative surface / grate, firebox /
                    grate, tube length / bore, free gas area through tubes and flues (% of
                    the grate), grate area x pressure and factor of adhesion, each with its
                    rank among the designs of the run, 1 the greatest
                      example: korvel-calc --coal 1.5 --depth 6 --ratios

Output (an aligned table with units unless one of these is given):
  --csv             comma-separated values with a heading line: each line the firing data
                    and the results as the dialogs show them
                      example: korvel-calc --coal 1.5 --depth 6 --csv > designs.csv
  --json            a list with one object per design (and per step of a sweep): its
                    firing data and its results as numbers, the values the dialogs show
                      example: korvel-calc --coal 1.5 --depth 6 --json

Other:
  --jobs N          calculates on N threads (default: one per usable core)
                      example: --jobs 1
  --help            shows this text
                      example: korvel-calc --help
  --version         shows the version of korvel-calc
                      example: korvel-calc --version

A design that cannot be calculated shows the reason in place of its results, and the others
are calculated all the same.
Exit status: 0 when the results are written; 1 when the output or the plot cannot be
written; 2 on bad input (an unknown option or design, a file option without a file name, a
number that is not one, a range whose step is not above 0 or whose end is below its start, a
speed below 0, a water rate or factor of adhesion not above 0, excess air not above -100 %,
more speeds or steps than the limit, a data file that is not a regular file of at most 32767
whole records or holds a name without a terminator, an unreadable steam table) and when the
run cannot get the memory it needs. Status 3, of a worker process that ended abnormally, is no
longer given: the calculations run on threads of this one process. A run that a signal ends
leaves its output the rows written whole, in order.
)";
}
