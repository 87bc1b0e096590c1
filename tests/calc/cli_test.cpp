// korvel-calc as a user runs it: bad input refused with exit status 2 and a plain message, a
// design that cannot be calculated reported beside the others, the help and the JSON of a run.
#include "calcfixture.h"
#include "calcoutput.h"
#include "calcrun.h"
#include "casename.h"
#include "designcalc.h"
#include "designfile.h"
#include "roadcalc.h"
#include "roadoutput.h"
#include "version.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

namespace {

using test_case::PrintTo;

struct BadInputCase {
    const char *name;
    std::vector<std::string> args;
    const char *message;                      // a part of what standard error says
    std::function<void()> prepare = nullptr;  // runs in the test's folder
};

const std::vector<std::string> FIRING = {"--coal", "1.5", "--depth", "6"};

std::vector<std::string> With(std::vector<std::string> args) {
    std::vector<std::string> all = {"--data", "designs.dat", "--steam", KORVEL_STEAM_FILE};
    all.insert(all.end(), FIRING.begin(), FIRING.end());
    all.insert(all.end(), args.begin(), args.end());
    return all;
}

// Designs A to Z.
void WriteTwentySixDesigns() {
    std::vector<LocoRecord> designs;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        designs.push_back(ExampleDesign(std::string(1, letter).c_str()));
    }
    WriteDesignFile("designs.dat", designs);
}

const BadInputCase BAD_INPUT[] = {
    {"UnknownDesign", With({"Nonesuch 2-2-2"}), "no design named \"Nonesuch 2-2-2\""},
    {"UnknownOption", With({"--colour", "red"}), "unknown option \"--colour\""},
    {"SingleDashOption", With({"-x"}), "unknown option \"-x\""},
    {"CoalNotANumber", With({"--coal", "1.5in"}), "--coal: \"1.5in\" is not a number"},
    {"CommaDecimal", With({"--loading", "2,5"}), "--loading: \"2,5\" is not a number"},
    {"LeadingBlank", With({"--cv", " 13000"}), "--cv: \" 13000\" is not a number"},
    {"NotFinite", With({"--excess", "inf"}), "--excess: \"inf\" is not a number"},
    {"BeyondDouble", With({"--ratio", "1e999"}), "--ratio: \"1e999\" is not a number"},
    {"EmptyNumber", With({"--depth="}), "--depth: \"\" is not a number"},
    {"MissingValue", With({"--cv"}), "--cv needs a value"},
    {"CoalRequired",
     {"--data", "designs.dat", "--steam", KORVEL_STEAM_FILE, "--depth", "6"},
     "--coal is required"},
    {"DepthRequired",
     {"--data", "designs.dat", "--steam", KORVEL_STEAM_FILE, "--coal", "1.5"},
     "--depth is required"},
    {"SweepAndOption", With({"--sweep", "coal=1:2:0.5"}), "--coal and --sweep coal"},
    {"SweepUnknownInput", With({"--sweep", "pressure=1:2:1"}),
     "\"pressure\" is not a firing input"},
    {"SweepMalformed", With({"--sweep", "loading=10:20"}), "expected NAME=FROM:TO:STEP"},
    {"SweepStepZero", With({"--sweep", "loading=10:20:0"}), "the step must be greater than 0"},
    {"SweepBackwards", With({"--sweep", "loading=20:10:5"}), "the end, 10, is below the start, 20"},
    {"SweepTooLong", With({"--sweep", "loading=1:100000:1"}), "more than 10000 steps"},
    {"SweepNotANumber", With({"--sweep", "loading=10:x:5"}), "--sweep: \"x\" is not a number"},
    // Fifteen decimals at most, and 25 + 1e-15 is 25 in a double.
    {"SweepFinerThanItsDecimals", With({"--sweep", "loading=25:25.00000000000001:1e-15"}),
     "--sweep: the step 1e-15 is finer than a step's text can show: two steps both read "
     "25.000000000000000"},
    // Too long for fixed-point, so shown in exponent form with no decimals at all.
    {"SweepFinerThanItsExponentForm", With({"--sweep", "cv=1e40:1.0001e40:1e35"}),
     "two steps both read 1e+40"},
    {"TwoSweeps", With({"--sweep", "loading=10:20:5", "--sweep", "cv=1:2:1"}), "only one --sweep"},
    {"PlotWithoutSweep", With({"--plot", "curves.svg"}), "--plot needs --sweep"},
    {"PlotWithoutAName", With({"--sweep", "loading=10:20:5", "--plot", ""}),
     "--plot needs a file name"},
    {"PlotWithoutANameAfterItsSign", With({"--sweep", "loading=10:20:5", "--plot="}),
     "--plot needs a file name"},
    {"PlotExtension", With({"--sweep", "loading=10:20:5", "--plot", "curves.pdf"}),
     "does not end in .svg or .png"},
    {"CsvAndJson", With({"--csv", "--json"}), "--csv and --json cannot be combined"},
    {"FlagWithValue", With({"--json=yes"}), "--json takes no value"},
    {"JobsZero", With({"--jobs", "0"}), "--jobs: \"0\" is not a number of workers"},
    {"NoDataFile", With({"--data", "absent.dat"}), "cannot open absent.dat"},
    {"DataFileUnnamed", With({"--data="}), "--data needs a file name"},
    {"NoSteamTable", With({"--steam", "absent.bin"}), "cannot open the steam table absent.bin"},
    {"SteamTableIncomplete", With({"--steam", "short.bin"}),
     "Binary steam file is incomplete\nkorvel-calc: cannot read the steam table short.bin",
     [] { WriteDesignFile("short.bin", {ExampleDesign("Not a steam table")}); }},
    {"SteamTableIsAPipe", With({"--steam", "steam.bin"}),
     "steam.bin is not a regular file, so not a steam table\nkorvel-calc: cannot read the steam "
     "table steam.bin",
     [] { ASSERT_EQ(mkfifo("steam.bin", 0600), 0); }},
    {"TornRecord", With({}), "not a whole number of 266-byte records",
     [] {
         WriteDesignFile("designs.dat", {ExampleDesign("Whole")});
         std::ofstream("designs.dat", std::ios::app | std::ios::binary) << "torn";
     }},
    {"SpeedStepZero", With({"--speed", "0:90:0"}), "--speed: the step must be greater than 0"},
    {"SpeedStepOfTheWrongSign", With({"--speed", "0:90:-5"}),
     "--speed: the step must be greater than 0"},
    {"SpeedBackwards", With({"--speed", "90:0:5"}), "--speed: the end, 0, is below the start, 90"},
    {"SpeedBelowZero", With({"--speed", "-10:90:5"}), "--speed: the start, -10, is below 0 mph"},
    {"SpeedNotANumber", With({"--speed", "0:nan:5"}), "--speed: \"nan\" is not a number"},
    {"SpeedMalformed", With({"--speed", "0:90"}), "--speed: expected FROM:TO:STEP"},
    {"SpeedTooMany", With({"--speed", "0:100000:1"}), "--speed: more than 10000 speeds"},
    {"TwoSpeedRanges", With({"--speed", "0:90:5", "--speed=0:50:5"}), "only one --speed"},
    {"WaterRateZero", With({"--speed", "0:90:5", "--water-rate", "0"}),
     "--water-rate: the water rate must be greater than 0, not 0"},
    {"WaterRateNegative", With({"--speed", "0:90:5", "--water-rate=-20"}),
     "--water-rate: the water rate must be greater than 0, not -20"},
    {"WaterRateNotANumber", With({"--speed", "0:90:5", "--water-rate", "NaN"}),
     "--water-rate: \"NaN\" is not a number"},
    {"AdhesionZero", With({"--speed", "0:90:5", "--adhesion", "0"}),
     "--adhesion: the factor of adhesion must be greater than 0, not 0"},
    // Excess air of -100 % or less is no air at all.
    {"ExcessOfNoAir", With({"--excess", "-100"}),
     "--excess: excess air must be above -100 %, at which the fire has no air, not -100"},
    {"ExcessBelowNoAir", With({"--excess=-101"}),
     "--excess: excess air must be above -100 %, at which the fire has no air, not -101"},
    {"SweepOfExcessFromNoAir", With({"--sweep", "excess=-150:50:50"}),
     "--sweep excess: excess air must be above -100 %, at which the fire has no air, not -150"},
    {"WaterRateWithoutSpeed", With({"--water-rate", "20"}), "--water-rate needs --speed"},
    {"SaturatedWithoutSpeed", With({"--saturated"}), "--saturated needs --speed"},
    {"SaturatedAndSuperheated", With({"--speed", "0:90:5", "--saturated", "--superheated"}),
     "--saturated and --superheated cannot be combined"},
    {"RoadUnknown", With({"--speed", "0:90:5", "--road", "indicator"}),
     "--road: \"indicator\" is neither steam nor factors"},
    {"TwoRoads", With({"--speed", "0:90:5", "--road", "steam", "--road=factors"}),
     "only one --road"},
    {"RoadWithoutSpeed", With({"--road", "factors"}), "--road needs --speed"},
    {"WaterRateByTheCylinders", With({"--speed", "0:90:5", "--road", "steam", "--water-rate", "20"}),
     "--water-rate belongs to --road factors: the cylinder model takes the steam from the boiler"},
    {"SaturatedByTheCylinders", With({"--saturated", "--speed", "0:90:5", "--road=steam"}),
     "--saturated belongs to --road factors"},
    {"RatiosWithValue", With({"--ratios=all"}), "--ratios takes no value"},
    {"TooManyRoadPoints", With({"--sweep", "loading=10:100:10", "--speed", "0:9999:1"}),
     "26 designs, 10 steps and 10000 speeds make more than 1000000 road points",
     WriteTwentySixDesigns},
    // What cannot be a data file is refused before it is read, never by waiting on it or by
    // running out of memory.
    {"DataFileIsAFolder", With({"--data", "designs"}),
     "designs is a folder, not a locomotive data file",
     [] { std::filesystem::create_directory("designs"); }},
    {"DataFileIsAPipe", With({"--data", "designs"}),
     "designs is not a regular file, so not a locomotive data file",
     [] { ASSERT_EQ(mkfifo("designs", 0600), 0); }},
    {"DataFileIsADevice", With({"--data", "/dev/zero"}),
     "/dev/zero is not a regular file, so not a locomotive data file"},
    {"DataFileLargerThanAnyCanBe", With({}),
     "designs.dat is larger than any locomotive data file can be (more than 32767 records)",
     [] {
         std::filesystem::resize_file("designs.dat",
                                      (LOCO_FILE_MAX_RECORDS + 1) * LOCO_RECORD_SIZE);
     }},
    {"NameWithoutTerminator", With({}), "record 2 holds a name without a terminator",
     [] {
         LocoRecord unterminated = ExampleDesign("x");
         std::memset(unterminated.szName, 'N', sizeof unterminated.szName);
         WriteDesignFile("designs.dat", {ExampleDesign("Fine"), unterminated});
     }},
};

class CalcBadInputTest : public CalcFolderTest, public testing::WithParamInterface<BadInputCase> {};

TEST_P(CalcBadInputTest, ExitsWithStatus2AndSaysWhy) {
    const BadInputCase &c = GetParam();
    WriteDesigns("designs.dat", {ExampleDesign("Brackenmoor 4-6-0")});
    if (c.prepare) {
        c.prepare();
    }
    const CalcRunResult run = RunCalc(c.args);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("korvel-calc: "), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, CalcBadInputTest, testing::ValuesIn(BAD_INPUT), CaseName());

// The data file and the steam table that no option names: of the current folder, else of the
// working folder. A place is here (the current folder), xdg ({folder}/xdg/korvel) or home
// ({folder}/home/.local/share/korvel); the data file of each holds one design named after it.
struct DefaultFileCase {
    const char *name;
    std::vector<std::string> files;  // place/file
    const char *xdgDataHome;         // nullptr: not set; {folder} stands for the test's folder
    const char *home;
    const char *design;   // the design calculated, or nullptr when the run fails
    const char *message;  // then a part of what standard error says, {folder} as above
};

const DefaultFileCase DEFAULT_FILES[] = {
    {"CurrentFolderFirst",
     {"here/korvel.dat", "here/binpstm.bin", "xdg/korvel.dat", "xdg/binpstm.bin"},
     "{folder}/xdg",
     "{folder}/home",
     "Here",
     nullptr},
    {"WorkingFolderElse",
     {"xdg/korvel.dat", "xdg/binpstm.bin"},
     "{folder}/xdg",
     "{folder}/home",
     "Xdg",
     nullptr},
    {"EachFileWhereItIs",
     {"here/korvel.dat", "xdg/binpstm.bin"},
     "{folder}/xdg",
     "{folder}/home",
     "Here",
     nullptr},
    {"HomeWithoutXdg",
     {"home/korvel.dat", "home/binpstm.bin"},
     nullptr,
     "{folder}/home",
     "Home",
     nullptr},
    // A relative XDG_DATA_HOME is ignored: here it would name {folder}/xdg.
    {"RelativeXdgIgnored",
     {"xdg/korvel.dat", "xdg/binpstm.bin", "home/korvel.dat", "home/binpstm.bin"},
     "xdg",
     "{folder}/home",
     "Home",
     nullptr},
    {"DataFileNowhere",
     {"here/binpstm.bin", "home/korvel.dat"},
     "{folder}/xdg",
     "{folder}/home",
     nullptr,
     "the data file korvel.dat is neither in the current folder nor in {folder}/xdg/korvel; "
     "name one with --data"},
    {"SteamTableNowhere",
     {"here/korvel.dat"},
     "{folder}/xdg",
     "{folder}/home",
     nullptr,
     "the steam table binpstm.bin is neither in the current folder nor in {folder}/xdg/korvel; "
     "name one with --steam"},
    {"NoHome",
     {},
     nullptr,
     "",
     nullptr,
     "the data file korvel.dat is neither in the current folder nor in the working folder, "
     "which is unknown while HOME is not set"},
};

std::string InFolder(std::string text, const std::filesystem::path &folder) {
    for (size_t at; (at = text.find("{folder}")) != std::string::npos;) {
        text.replace(at, 8, folder.string());
    }
    return text;
}

// Sets an environment variable, or unsets it for nullptr, until it goes out of scope.
class ScopedVariable {
public:
    ScopedVariable(const char *variable, const char *value) : name(variable) {
        const char *old = std::getenv(name);
        if (old != nullptr) {
            previous = old;
        }
        value != nullptr ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedVariable() { previous ? setenv(name, previous->c_str(), 1) : unsetenv(name); }

private:
    const char *name;
    std::optional<std::string> previous;
};

class CalcDefaultFileTest : public CalcFolderTest,
                            public testing::WithParamInterface<DefaultFileCase> {};

TEST_P(CalcDefaultFileTest, ReadsTheFilesOfTheCurrentElseOfTheWorkingFolder) {
    const DefaultFileCase &c = GetParam();
    const std::map<std::string, std::pair<std::filesystem::path, const char *>> places = {
        {"here", {folder, "Here"}},
        {"xdg", {folder / "xdg/korvel", "Xdg"}},
        {"home", {folder / "home/.local/share/korvel", "Home"}},
    };
    for (const std::string &file : c.files) {
        const size_t slash = file.find('/');
        const auto &[place, design] = places.at(file.substr(0, slash));
        const std::string name = file.substr(slash + 1);
        std::filesystem::create_directories(place);
        if (name == "korvel.dat") {
            WriteDesignFile(place / name, {ExampleDesign(design)});
        } else {
            std::filesystem::copy_file(KORVEL_STEAM_FILE, place / name);
        }
    }
    const std::string xdg = c.xdgDataHome ? InFolder(c.xdgDataHome, folder) : "";
    const ScopedVariable xdgDataHome("XDG_DATA_HOME", c.xdgDataHome ? xdg.c_str() : nullptr);
    const ScopedVariable home("HOME", InFolder(c.home, folder).c_str());

    const CalcRunResult run = RunCalc({"--coal", "1.5", "--depth", "6", "--csv"});
    if (c.design != nullptr) {
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 2) << run.out;
        EXPECT_NE(run.out.find("\n" + std::string(c.design) + ","), std::string::npos) << run.out;
    } else {
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(InFolder(c.message, folder)), std::string::npos) << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CalcDefaultFileTest, testing::ValuesIn(DEFAULT_FILES), CaseName());

using CalcCommandTest = CalcFolderTest;

TEST_F(CalcCommandTest, ADesignThatCannotBeCalculatedLeavesTheOthers) {
    LocoRecord noGrate = ExampleDesign("No grate");
    noGrate.dGrateArea = 0;
    noGrate.nCylinders = 0;
    WriteDesigns("designs.dat", {noGrate, ExampleDesign("Complete")});
    const CalcRunResult run = RunCalc(With({"--json"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json list = nlohmann::json::parse(run.out);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["error"], "Data missing at Grate area");
    EXPECT_EQ(list[0]["error_tractive"], "Data missing at Number of cylinders");
    EXPECT_TRUE(list[1].contains("boiler"));
    EXPECT_EQ(list[1]["tractive_effort"], 25454.8);
}

TEST_F(CalcCommandTest, NamedDesignsComeInTheOrderNamed) {
    WriteDesigns("designs.dat", {ExampleDesign("First"), ExampleDesign("Second")});
    const CalcRunResult run = RunCalc(With({"--csv", "Second", "First", "--", "--odd"}));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("no design named \"--odd\""), std::string::npos) << run.err;

    const CalcRunResult named = RunCalc(With({"--csv", "Second", "First"}));
    ASSERT_EQ(named.status, 0) << named.err;
    EXPECT_NE(named.out.find("\nSecond,"), std::string::npos);
    EXPECT_LT(named.out.find("\nSecond,"), named.out.find("\nFirst,"));
}

TEST_F(CalcCommandTest, ASweepWritesItsStepsAndItsPlotQuietly) {
    WriteDesigns("designs.dat", {ExampleDesign("First"), ExampleDesign("Second")});
    const CalcRunResult run =
        RunCalc(With({"--sweep", "loading=10:30:10", "--plot", "curves.png", "--csv"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "") << "nothing but the results, not even a notice of Qt's";
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1 + 2 * 3);
    EXPECT_NE(run.out.find("\nSecond,1.5,6,13000,1.0,50,30,"), std::string::npos) << run.out;
    std::ifstream plot(PathOf("curves.png"), std::ios::binary);
    char signature[8] = {};
    plot.read(signature, sizeof signature);
    EXPECT_EQ(std::string(signature, sizeof signature), "\x89PNG\r\n\x1a\n");
}

TEST_F(CalcCommandTest, APlotThatCannotBeWrittenEndsWithStatus1) {
    WriteDesigns("designs.dat", {ExampleDesign("First")});
    const CalcRunResult run =
        RunCalc(With({"--sweep", "loading=10:30:10", "--plot", "absent/curves.svg"}));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("absent/curves.svg"), std::string::npos) << run.err;
}

// The table keeps its rows in a temporary file until it knows its widths: where none can be made
// the run says so and ends with status 1, having written nothing; the other forms need none.
TEST_F(CalcCommandTest, ATableWithoutATemporaryFileEndsWithStatus1) {
    WriteDesigns("designs.dat", {ExampleDesign("First")});
    const char *before = std::getenv("TMPDIR");
    const std::string kept = before != nullptr ? before : "";
    ASSERT_EQ(::setenv("TMPDIR", PathOf("absent").c_str(), 1), 0);
    const CalcRunResult table = RunCalc(With({"--sweep", "loading=10:30:10"}));
    const CalcRunResult csv = RunCalc(With({"--sweep", "loading=10:30:10", "--csv"}));
    if (before != nullptr) {
        ::setenv("TMPDIR", kept.c_str(), 1);
    } else {
        ::unsetenv("TMPDIR");
    }
    EXPECT_EQ(table.status, 1);
    EXPECT_EQ(table.out, "");
    EXPECT_NE(table.err.find("cannot keep the table's rows in a temporary file in " +
                             PathOf("absent") + ": No such file or directory"),
              std::string::npos)
        << table.err;
    EXPECT_EQ(csv.status, 0) << csv.err;
}

TEST_F(CalcCommandTest, HelpShowsAnExampleForEveryOption) {
    const CalcRunResult run = RunCalc({"--help"});
    ASSERT_EQ(run.status, 0);
    for (const char *option :
         {"--data",     "--steam",     "--coal",        "--depth",  "--cv",    "--ratio",
          "--excess",   "--loading",   "--sweep",       "--plot",   "--speed", "--water-rate",
          "--adhesion", "--saturated", "--superheated", "--ratios", "--csv",   "--json",
          "--jobs",     "--help",      "--version",     "--road"}) {
        const size_t described = run.out.find("  " + std::string(option) + " ");
        ASSERT_NE(described, std::string::npos) << option;
        const size_t example = run.out.find("example: ", described);
        ASSERT_NE(example, std::string::npos) << option;
        const size_t exampleEnd = run.out.find('\n', example);
        EXPECT_NE(run.out.substr(example, exampleEnd - example).find(option), std::string::npos)
            << option << " has no example of its own";
    }
}

// The road performance of every design, and of a design short of a dimension or of an adhesive
// weight, in each form of output.
class CalcRoadTest : public CalcFolderTest {
protected:
    void SetUp() override {
        CalcFolderTest::SetUp();
        LocoRecord noWheels = ExampleDesign("No wheels");
        noWheels.dDrivingWheelDia = 0;
        noWheels.dPistonStroke = 0;
        LocoRecord noWeight = ExampleDesign("No weight");
        noWeight.dAdhesiveWeight = 0;
        WriteDesigns("designs.dat", {ExampleDesign("Whole"), noWheels, noWeight});
    }
};

TEST_F(CalcRoadTest, JsonGivesEachDesignItsSpeedsOrWhatIsMissing) {
    const CalcRunResult run = RunCalc(
        With({"--loading", "100", "--speed", "0:90:5", "--road", "factors", "--json"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json list = nlohmann::json::parse(run.out);
    ASSERT_EQ(list.size(), 3u);

    const nlohmann::json &whole = list[0]["road"];
    EXPECT_EQ(whole["road_model"], "factors");
    EXPECT_EQ(whole["superheated"], true) << "the design has superheater flues";
    EXPECT_EQ(whole["water_rate"], 20.0);
    EXPECT_EQ(whole["adhesion"], 4.0);
    // 134,400 lb on the 25,454.8 lb the tractive effort dialog gives.
    EXPECT_EQ(whole["factor_of_adhesion"], 5.28);
    ASSERT_EQ(whole["points"].size(), 19u);
    const nlohmann::json &standstill = whole["points"][0];
    EXPECT_EQ(standstill["speed"], 0);
    EXPECT_EQ(standstill["tractive_effort"], 25454.8);
    EXPECT_EQ(standstill["ihp"], 0);
    EXPECT_EQ(standstill["limit"], "cylinders");
    EXPECT_EQ(whole["points"][18]["limit"], "boiler");
    double greatest = 0;
    for (const nlohmann::json &point : whole["points"]) {
        greatest = std::max(greatest, point["ihp"].get<double>());
    }
    EXPECT_EQ(whole["max_ihp"], greatest);
    // The power is the boiler's from the speed the boiler first governs: the greatest is there.
    const auto firstBoiler =
        std::find_if(whole["points"].begin(), whole["points"].end(),
                     [](const nlohmann::json &point) { return point["limit"] == "boiler"; });
    ASSERT_NE(firstBoiler, whole["points"].end());
    EXPECT_EQ(whole["max_ihp_speed"], (*firstBoiler)["speed"]);
    EXPECT_FALSE(whole["limit_changes"].empty());

    EXPECT_FALSE(list[1].contains("road"));
    EXPECT_EQ(list[1]["road_error"], "Data missing at Driving wheel diameter, Piston stroke");

    const nlohmann::json &noWeight = list[2]["road"];
    EXPECT_TRUE(noWeight["factor_of_adhesion"].is_null());
    EXPECT_TRUE(noWeight["adhesion_limit"].is_null());
    for (const nlohmann::json &point : noWeight["points"]) {
        EXPECT_NE(point["limit"], "adhesion") << point.dump();
    }
}

TEST_F(CalcRoadTest, TheOptionsChooseTheSteamWaterRateAndAdhesion) {
    const CalcRunResult run = RunCalc(With({"--speed", "0:10:10", "--saturated", "--water-rate",
                                            "25", "--adhesion", "6", "--json", "Whole"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json road = nlohmann::json::parse(run.out)[0]["road"];
    EXPECT_EQ(road["superheated"], false);
    EXPECT_EQ(road["water_rate"], 25.0);
    EXPECT_EQ(road["adhesion"], 6.0);
    EXPECT_EQ(road["adhesion_limit"], 22400.0);  // 134,400 lb / 6
    EXPECT_EQ(road["points"][0]["limit"], "adhesion");
    EXPECT_EQ(road["points"][0]["tractive_effort"], 22400.0);
}

// By the cylinder model, the default: each point's working figures, the nominal effort at a
// standstill, the water rate where there is power, and what the model refuses.
TEST_F(CalcRoadTest, TheCylinderModelGivesEachPointItsSteam) {
    LocoRecord negativeWeight = ExampleDesign("Negative weight");
    negativeWeight.dAdhesiveWeight = -100;
    LocoRecord noWheels = ExampleDesign("No wheels");
    noWheels.dDrivingWheelDia = 0;
    noWheels.dPistonStroke = 0;
    WriteDesigns("designs.dat", {ExampleDesign("Whole"), noWheels, negativeWeight});
    const CalcRunResult run =
        RunCalc(With({"--loading", "100", "--speed", "0:100:10", "--json"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json list = nlohmann::json::parse(run.out);
    ASSERT_EQ(list.size(), 3u);
    const nlohmann::json &road = list[0]["road"];
    EXPECT_EQ(road["road_model"], "steam");
    EXPECT_FALSE(road.contains("water_rate"));
    // The second boiler model's, above the saturation temperature: the design has elements.
    EXPECT_GT(road["evaporation"].get<double>(), 0);
    EXPECT_GT(road["steam_temp"].get<double>(), 300);
    EXPECT_EQ(road["superheated"], true);
    ASSERT_EQ(road["points"].size(), 11u);
    const nlohmann::json &standstill = road["points"][0];
    EXPECT_EQ(standstill["tractive_effort"], 25455) << "the nominal effort, 25454.8 lb";
    EXPECT_EQ(standstill["limit"], "cylinders");
    EXPECT_EQ(standstill["cut_off"], 75.0);
    EXPECT_EQ(standstill["steam"], 0);
    EXPECT_TRUE(standstill["water_rate"].is_null());
    EXPECT_EQ(standstill["throttled"], false);
    const nlohmann::json *greatest = &standstill;
    for (const nlohmann::json &point : road["points"]) {
        for (const char *key : {"speed", "piston_speed", "cut_off", "steam_chest_pressure",
                                "admission_pressure", "back_pressure", "mep", "tractive_effort",
                                "ihp", "steam"}) {
            EXPECT_TRUE(point[key].is_number()) << key << " at " << point.dump();
        }
        if (point["ihp"].get<double>() > 0) {
            EXPECT_NEAR(point["water_rate"].get<double>(),
                        point["steam"].get<double>() / point["ihp"].get<double>(),
                        0.01 * point["water_rate"].get<double>());
        }
        if (point["ihp"].get<double>() > (*greatest)["ihp"].get<double>()) {
            greatest = &point;
        }
    }
    EXPECT_NEAR(road["max_ihp"].get<double>(), (*greatest)["ihp"].get<double>(), 0.5);
    EXPECT_EQ(road["max_ihp_speed"], (*greatest)["speed"]);
    EXPECT_EQ(road["max_ihp_water_rate"], (*greatest)["water_rate"]);
    EXPECT_GT(road["max_ihp_speed"].get<double>(), 0) << "the power peaks inside the range";
    EXPECT_LT(road["max_ihp_speed"].get<double>(), 100);
    EXPECT_EQ(road["points"][10]["limit"], "boiler");

    EXPECT_EQ(list[1]["road_error"], "Data missing at Driving wheel diameter, Piston stroke");
    EXPECT_EQ(list[2]["road_error"], "adhesive weight must not be negative (is -100.0)");

    // The CSV and the table carry the same columns, at the speeds asked for.
    const CalcRunResult csv =
        RunCalc(With({"--loading", "100", "--speed", "0:100:10", "--csv", "Whole"}));
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 1 + 11);
    EXPECT_NE(csv.out.find(",speed,piston_speed,cut_off,steam_chest_pressure,admission_pressure,"
                           "back_pressure,mep,road_tractive_effort,ihp,steam,water_rate,limit,"
                           "throttled,road_error\n"),
              std::string::npos)
        << csv.out;
    EXPECT_NE(csv.out.find(",75.0,225.0,225.0,0.00,191.2,25455,0.0,0,nan,cylinders,false,\n"),
              std::string::npos)
        << csv.out;
    const CalcRunResult table =
        RunCalc(With({"--loading", "100", "--speed", "0:100:10", "Whole"}));
    ASSERT_EQ(table.status, 0) << table.err;
    for (const char *heading : {"Cut-off", "Chest", "Admission", "Back", "MEP", "Steam",
                                "Water rate", "Card factor", "Greatest IHP"}) {
        EXPECT_NE(table.out.find(heading), std::string::npos) << heading;
    }
}

// A constant water rate belongs to the speed factors: giving one chooses them.
TEST_F(CalcRoadTest, AWaterRateChoosesTheSpeedFactors) {
    const CalcRunResult run =
        RunCalc(With({"--speed", "0:10:10", "--water-rate", "25", "--json", "Whole"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json road = nlohmann::json::parse(run.out)[0]["road"];
    EXPECT_EQ(road["road_model"], "factors");
    EXPECT_EQ(road["water_rate"], 25.0);
}

TEST_F(CalcRoadTest, CsvAndTableHaveALinePerDesignAndSpeed) {
    const CalcRunResult csv = RunCalc(With({"--speed", "0:20:10", "--road", "factors", "--csv"}));
    ASSERT_EQ(csv.status, 0) << csv.err;
    // Three speeds of two designs, and one line for the design that has none.
    EXPECT_EQ(std::count(csv.out.begin(), csv.out.end(), '\n'), 1 + 3 + 1 + 3);
    EXPECT_NE(csv.out.find(",speed,piston_speed,road_tractive_effort,ihp,limit,road_error\n"),
              std::string::npos)
        << csv.out;
    EXPECT_NE(csv.out.find(",,\"Data missing at Driving wheel diameter, Piston stroke\"\n"),
              std::string::npos)
        << csv.out;
    EXPECT_NE(csv.out.find("No adhesive weight: no adhesion limit\n"), std::string::npos);

    const CalcRunResult table = RunCalc(With({"--speed", "0:20:10", "--road", "factors"}));
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(table.out.find(RunCalc(With({})).out), 0u) << "the results' own table comes first";
    EXPECT_NE(table.out.find("\nRoad performance\n"), std::string::npos);
    EXPECT_NE(table.out.find("No wheels  Data missing at Driving wheel diameter"),
              std::string::npos)
        << table.out;
    EXPECT_NE(table.out.find("no adhesive weight: no adhesion limit"), std::string::npos);
}

TEST_F(CalcRoadTest, PlotsAgainstSpeedQuietly) {
    const CalcRunResult run =
        RunCalc(With({"--speed", "0:90:5", "--road", "factors", "--plot", "road.svg"}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::ifstream plot(PathOf("road.svg"));
    const std::string svg((std::istreambuf_iterator<char>(plot)), {});
    for (const char *text : {"Tractive effort (lb)", "Indicated horsepower", "Speed (mph)",
                             "Whole (superheated)", "No wheels (no results)", "boiler limit"}) {
        EXPECT_NE(svg.find(text), std::string::npos) << text;
    }
}

TEST_F(CalcRoadTest, PlotsEachStepOfASweepAsACurveNamedByItsStep) {
    const CalcRunResult run = RunCalc(
        With({"--sweep", "loading=10:20:10", "--speed", "0:90:5", "--plot", "road.svg", "Whole"}));
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream plot(PathOf("road.svg"));
    const std::string svg((std::istreambuf_iterator<char>(plot)), {});
    EXPECT_NE(svg.find("Whole, 10 lb/sq.ft.hr"), std::string::npos);
    EXPECT_NE(svg.find("Whole, 20 lb/sq.ft.hr"), std::string::npos);
}

TEST_F(CalcRoadTest, RatiosRankTheDesignsOfTheRunOnceEqualValuesAlike) {
    LocoRecord bigGrate = ExampleDesign("Big grate");
    bigGrate.dGrateArea *= 2;
    LocoRecord noWeight = ExampleDesign("No weight");
    noWeight.dAdhesiveWeight = 0;
    WriteDesigns("designs.dat", {ExampleDesign("Whole"), bigGrate, noWeight});
    const CalcRunResult run = RunCalc(With({"--ratios", "--sweep", "loading=10:20:10", "--json"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json list = nlohmann::json::parse(run.out);
    ASSERT_EQ(list.size(), 6u);
    const auto rank = [&list](size_t result, const char *ratio) {
        return list[result]["ratios"][ratio]["rank"];
    };
    for (size_t step = 0; step < 2; ++step) {
        EXPECT_EQ(list[0 + step]["ratios"]["grate_area"]["value"], 28.0);
        EXPECT_EQ(list[2 + step]["ratios"]["grate_area"]["value"], 56.0);
        // Ranked among three designs, not six results; equal values share a rank.
        EXPECT_EQ(rank(2 + step, "grate_area"), 1);
        EXPECT_EQ(rank(0 + step, "grate_area"), 2);
        EXPECT_EQ(rank(4 + step, "grate_area"), 2);
        EXPECT_EQ(rank(0 + step, "surface_to_grate"), 1);
        EXPECT_EQ(rank(2 + step, "surface_to_grate"), 3);
        EXPECT_EQ(rank(0 + step, "factor_of_adhesion"), 1);
        EXPECT_TRUE(list[4 + step]["ratios"]["factor_of_adhesion"].is_null());
    }
}

TEST_F(CalcCommandTest, VersionIsTheProjects) {
    const CalcRunResult run = RunCalc({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "korvel-calc " KORVEL_VERSION "\n");
    EXPECT_EQ(run.err, "");
}

TEST_F(CalcCommandTest, SampleDatabaseGivesEveryDesignItsNumbers) {
    const CalcRunResult run = RunCalc({"--data", KORVEL_SAMPLE_DB, "--steam", KORVEL_STEAM_FILE,
                                       "--coal", "1.5", "--depth", "6", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json list = nlohmann::json::parse(run.out);
    ASSERT_EQ(list.size(), 8u);
    for (const nlohmann::json &design : list) {
        ASSERT_TRUE(design.contains("boiler")) << design.dump();
        for (const BoilerColumn &column : BOILER_COLUMNS) {
            EXPECT_TRUE(design["boiler"][column.key].is_number())
                << design["name"] << " " << column.key;
        }
        EXPECT_TRUE(design.contains("tractive_effort")) << design.dump();
    }
}

// A sweep of the sample designs calculated here, one job after another, and by korvel-calc.
class CalcSweepTest : public CalcFolderTest {
protected:
    void Calculate(const std::vector<std::string> &sweepArgs) {
        sweep = sweepArgs;
        std::string error;
        ASSERT_TRUE(ParseCalcOptions(sweep, options, error)) << error;
        ASSERT_TRUE(ReadDesignFile(KORVEL_SAMPLE_DB, records, error)) << error;
        ASSERT_TRUE(SelectDesigns(records, {}, designs, error)) << error;
        jobs.emplace(designs, options);
        for (size_t job = 0; job < jobs->Count(); ++job) {
            results.push_back(CalculateDesign(jobs->Design(job), jobs->Firing(job),
                                              jobs->SteamSide(), jobs->Model()));
        }
    }

    // korvel-calc, on one thread and on several, writes expected for the sweep in the form of
    // flag (nullptr: the table), to a file, to one it appends to and to a pipe.
    void ExpectEveryRunWrites(const char *flag, const std::string &expected) {
        for (const auto &[workers, to] :
             {std::pair{"1", CalcStdout::File}, {"4", CalcStdout::File},
              {"4", CalcStdout::AppendedFile}, {"1", CalcStdout::Pipe}, {"4", CalcStdout::Pipe}}) {
            std::vector<std::string> args = {"--data",          KORVEL_SAMPLE_DB, "--steam",
                                             KORVEL_STEAM_FILE, "--jobs",         workers};
            args.insert(args.end(), sweep.begin(), sweep.end());
            if (flag != nullptr) {
                args.push_back(flag);
            }
            const CalcRunResult run = RunCalc(args, to);
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_TRUE(run.out == expected) << workers << " threads to a " << CalcStdoutName(to);
        }
    }

    std::vector<std::string> sweep;
    CalcOptions options;
    std::vector<LocoRecord> records;
    std::vector<const LocoRecord *> designs;
    std::optional<CalcJobs> jobs;
    std::vector<DesignResult> results;
};

struct FormCase {
    const char *name;
    const char *flag;  // nullptr: the table
    std::string (*whole)(const std::vector<DesignResult> &, std::optional<FiringInput>);
};

const FormCase FORMS[] = {
    {"Table", nullptr, FormatResultTable},
    {"Csv", "--csv", FormatResultCsv},
    {"Json", "--json", FormatResultJson},
};

class CalcFormTest : public CalcSweepTest, public testing::WithParamInterface<FormCase> {};

// Rows formatted a chunk at a time by several workers and joined, with the table's widths
// taken from every row, are the whole list formatted at once.
TEST_P(CalcFormTest, ASweepOfManyChunksIsTheWholeFormattedAtOnce) {
    const FormCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(
        Calculate({"--coal", "1.5", "--depth", "6", "--sweep", "loading=0:150:0.25"}));
    ExpectEveryRunWrites(c.flag, c.whole(results, FIRING_LOADING));
}

// The same, of the superheater model: its own columns, each run of workers as the whole.
TEST_P(CalcFormTest, ASuperheaterSweepOfManyChunksIsTheWholeFormattedAtOnce) {
    const FormCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Calculate({"--coal", "1.5", "--depth", "6", "--sweep",
                                       "loading=10:150:1", "--boiler", "superheater"}));
    ASSERT_EQ(results.front().model, BoilerModel::Superheater);
    ExpectEveryRunWrites(c.flag, c.whole(results, FIRING_LOADING));
}

INSTANTIATE_TEST_SUITE_P(Forms, CalcFormTest, testing::ValuesIn(FORMS), CaseName());

// --boiler superheater: every object says its model, the boiler figures are the values of the
// texts the superheater model shows, and a design the model refuses has its message.
TEST_F(CalcCommandTest, SuperheaterModelWritesItsFiguresOrItsRefusal) {
    LocoRecord noGrate = ExampleDesign("No grate");
    noGrate.dGrateArea = 0;
    WriteDesigns("designs.dat", {ExampleDesign("Complete"), noGrate});
    const CalcRunResult run = RunCalc(With({"--json", "--boiler", "superheater"}));
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::ordered_json list = nlohmann::ordered_json::parse(run.out);
    ASSERT_EQ(list.size(), 2u);
    CalcOptions options;
    std::string error;
    ASSERT_TRUE(ParseCalcOptions(With({"--boiler", "superheater"}), options, error)) << error;
    const DesignResult expected =
        CalculateDesign(ExampleDesign("Complete"), options.firing, false, options.boiler);
    ASSERT_TRUE(expected.boilerDone) << expected.error;
    EXPECT_EQ(list[0]["boiler_model"], "superheater");
    std::vector<std::string> keys;
    for (const auto &item : list[0]["boiler"].items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "evaporation", "steam_temp", "smokebox_temp", "tube_outlet_temp",
                        "flue_outlet_temp", "gas_through_flues", "efficiency", "heat_to_steam",
                        "superheater_heat", "firebox_vacuum", "smokebox_vacuum", "draught",
                        "blastpipe_pressure"}));
    for (int c = 0; c < SHOWN_SUPERHEATER_RESULTS; ++c) {
        EXPECT_EQ(list[0]["boiler"][SUPERHEATER_COLUMNS[c].key].get<double>(),
                  std::stod(expected.boiler[c]))
            << SUPERHEATER_COLUMNS[c].key;
    }
    EXPECT_EQ(list[1]["boiler_model"], "superheater");
    EXPECT_EQ(list[1]["boiler_error"], "Data missing at Grate area");
    EXPECT_FALSE(list[1].contains("error"));

    // The road performance takes this model's evaporation, not the first model's.
    const DesignResult tubes = CalculateDesign(ExampleDesign("Complete"), options.firing);
    EXPECT_EQ(RoadSourceOf(expected).evaporationLbHr, expected.boilerValues[0]);
    EXPECT_NE(RoadSourceOf(expected).evaporationLbHr, RoadSourceOf(tubes).evaporationLbHr);

    const CalcRunResult refused =
        RunCalc(With({"--json", "--boiler", "superheater", "--cv", "1e30", "Complete"}));
    ASSERT_EQ(refused.status, 0) << refused.err;
    EXPECT_EQ(nlohmann::json::parse(refused.out)[0]["boiler_error"],
              "fire temperature iteration does not settle in 99 steps");
}

// The table of either model has its own columns; the default is the first model's.
TEST_F(CalcCommandTest, BoilerOptionChoosesTheTablesColumns) {
    WriteDesigns("designs.dat", {ExampleDesign("Complete")});
    const CalcRunResult tubes = RunCalc(With({"--boiler", "tubes"}));
    const CalcRunResult plain = RunCalc(With({}));
    const CalcRunResult superheater = RunCalc(With({"--boiler", "superheater"}));
    ASSERT_EQ(tubes.status, 0) << tubes.err;
    EXPECT_EQ(tubes.out, plain.out);
    EXPECT_NE(plain.out.find("Reynolds"), std::string::npos);
    ASSERT_EQ(superheater.status, 0) << superheater.err;
    for (const char *heading : {"Steam", "From tubes", "From flues", "Via flues", "S/heater"}) {
        EXPECT_NE(superheater.out.find(heading), std::string::npos) << heading;
    }
    EXPECT_EQ(superheater.out.find("Reynolds"), std::string::npos);

    const CalcRunResult wrong = RunCalc(With({"--boiler", "flues"}));
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("--boiler: \"flues\" is neither tubes nor superheater"),
              std::string::npos)
        << wrong.err;
}

// The road performance and ratios of every job, as a whole run holds them.
struct RunExtras {
    ResultExtras perJob;
    std::vector<RatioResult> perDesign;
};

struct RoadFormCase {
    const char *name;
    const char *flag;  // nullptr: the table
    std::string (*whole)(const CalcJobs &, const std::vector<DesignResult> &, const RunExtras &);
};

const RoadFormCase ROAD_FORMS[] = {
    {"Table", nullptr,
     [](const CalcJobs &jobs, const std::vector<DesignResult> &results, const RunExtras &extras) {
         return FormatResultTable(results, FIRING_LOADING) +
                FormatRoadTables(jobs, FIRING_LOADING, extras.perJob.roads, 0,
                                 RoadModel::Factors) +
                FormatRatioTable(jobs, extras.perDesign);
     }},
    {"Csv", "--csv",
     [](const CalcJobs &, const std::vector<DesignResult> &results, const RunExtras &extras) {
         return FormatExtendedCsvHeading(FIRING_LOADING, true, RoadModel::Factors) +
                FormatExtendedCsvRows(results, FIRING_LOADING, extras.perJob);
     }},
    {"Json", "--json",
     [](const CalcJobs &, const std::vector<DesignResult> &results, const RunExtras &extras) {
         return JsonListStart() +
                FormatExtendedJsonItems(results, FIRING_LOADING, extras.perJob, true) +
                JsonListEnd(results.empty());
     }},
};

class CalcRoadFormTest : public CalcSweepTest, public testing::WithParamInterface<RoadFormCase> {};

// With road performance and ratios, rows formatted a chunk at a time by several workers, and the
// table's road sections from figures gathered chunk by chunk, are the whole run formatted at
// once: each job keeps its own road whatever chunk it came in.
TEST_P(CalcRoadFormTest, ASweepOfManyChunksIsTheWholeFormattedAtOnce) {
    const RoadFormCase &c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Calculate({"--coal", "1.5", "--depth", "6", "--sweep",
                                       "loading=0:150:0.5", "--speed", "0:80:20", "--road", "factors",
                                       "--ratios"}));
    RunExtras extras;
    extras.perDesign = CalculateRatios(designs);
    for (size_t job = 0; job < jobs->Count(); ++job) {
        extras.perJob.roads.push_back(
            CalculateRoad(jobs->Design(job), RoadSourceOf(results[job]), *options.road));
        extras.perJob.ratios.push_back(extras.perDesign[job / jobs->StepsPerDesign()]);
    }
    ExpectEveryRunWrites(c.flag, c.whole(*jobs, results, extras));
}

INSTANTIATE_TEST_SUITE_P(Forms, CalcRoadFormTest, testing::ValuesIn(ROAD_FORMS), CaseName());

struct SignalCase {
    const char *name;
    int signal;
    unsigned jobs;
    bool table = false;  // else CSV
};

class CalcSignalTest : public CalcFolderTest, public testing::WithParamInterface<SignalCase> {
protected:
    // The sweep of the sample designs, long enough to be interrupted, as CSV or as a table (whose
    // rows are written once every row is calculated).
    static std::vector<std::string> SweepArgs(const SignalCase &c) {
        std::vector<std::string> args = {
            "--data",  KORVEL_SAMPLE_DB,
            "--steam", KORVEL_STEAM_FILE,
            "--coal",  "1.5",
            "--depth", "6",
            "--sweep", "loading=1:150:0.015",
            "--jobs",  std::to_string(c.jobs)};
        if (!c.table) {
            args.emplace_back("--csv");
        }
        return args;
    }
};

// A run interrupted or terminated while it writes a file ends by that signal, as it would
// have without korvel-calc doing anything, and leaves the file the run's first lines, each
// whole, with nothing after them: threads that write their chunks at their places leave no gap,
// the table's as the others'.
TEST_P(CalcSignalTest, AnEndedRunLeavesItsFirstLinesWhole) {
    const SignalCase &c = GetParam();
    const CalcRunResult whole = RunCalc(SweepArgs(c));
    ASSERT_EQ(whole.status, 0) << whole.err;

    const std::string outPath = PathOf("out.csv");
    std::vector<std::string> command = {KORVEL_CALC};
    const std::vector<std::string> args = SweepArgs(c);
    command.insert(command.end(), args.begin(), args.end());
    const pid_t calc = ::fork();
    ASSERT_GE(calc, 0);
    if (calc == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::signal(c.signal, SIG_DFL);
        if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0) {
            ::_exit(126);
        }
        std::vector<char *> argv;
        for (std::string &arg : command) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        ::execv(KORVEL_CALC, argv.data());
        ::_exit(127);
    }
    // Once a tenth of the rows is out.
    const auto tenth = static_cast<std::uintmax_t>(whole.out.size() / 10);
    const auto size = [&outPath] {
        std::error_code error;
        const std::uintmax_t bytes = std::filesystem::file_size(outPath, error);
        return error ? 0 : bytes;
    };
    while (size() < tenth && ::waitpid(calc, nullptr, WNOHANG) == 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_EQ(::kill(calc, c.signal), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(calc, &status, 0), calc);
    ASSERT_TRUE(WIFSIGNALED(status)) << "ended before the signal, or by itself: " << status;
    EXPECT_EQ(WTERMSIG(status), c.signal);
    std::ifstream in(outPath, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(written.empty());
    EXPECT_LT(written.size(), whole.out.size());
    EXPECT_EQ(written.back(), '\n');
    EXPECT_TRUE(whole.out.compare(0, written.size(), written) == 0)
        << "not the run's first lines, " << written.size() << " bytes";
}

INSTANTIATE_TEST_SUITE_P(Signals, CalcSignalTest,
                         testing::Values(SignalCase{"InterruptOneThread", SIGINT, 1},
                                         SignalCase{"InterruptThreads", SIGINT, 4},
                                         SignalCase{"TerminateThreads", SIGTERM, 4},
                                         SignalCase{"InterruptATable", SIGINT, 2, true}),
                         CaseName());

// A plot of 200 designs of 10000 steps each holds no more than the drawing can show, so that the
// run takes a bounded memory, well within half a gigabyte of address space; a plot that held
// every step would need more than twice that.
TEST_F(CalcCommandTest, APlotOfManyDesignsAndStepsRunsInABoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
#endif
#endif
    std::vector<LocoRecord> designs;
    for (int d = 0; d < 200; ++d) {
        designs.push_back(ExampleDesign(("Design " + std::to_string(d)).c_str()));
    }
    WriteDesigns("designs.dat", designs);
    const std::string err = PathOf("err.txt");
    const std::string plot = PathOf("curves.svg");
    const pid_t calc = ::fork();
    ASSERT_GE(calc, 0);
    if (calc == 0) {
        const rlimit limit{500'000'000, 500'000'000};
        const int out = ::open("/dev/null", O_WRONLY);
        const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (::setrlimit(RLIMIT_AS, &limit) != 0 || out < 0 || errFd < 0 ||
            ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(errFd, STDERR_FILENO) < 0) {
            ::_exit(126);
        }
        const std::string data = PathOf("designs.dat");
        ::execl(KORVEL_CALC, KORVEL_CALC, "--data", data.c_str(), "--steam", KORVEL_STEAM_FILE,
                "--coal", "1.5", "--depth", "6", "--sweep", "loading=0.01:100:0.01", "--csv",
                "--jobs", "2", "--plot", plot.c_str(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(calc, &status, 0), calc);
    std::ifstream in(err);
    const std::string said((std::istreambuf_iterator<char>(in)), {});
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status) << ": " << said;
    EXPECT_EQ(WEXITSTATUS(status), 0) << said;
    EXPECT_LT(std::filesystem::file_size(plot), 64u << 20);
}

// A run whose reader goes away ends as a process that writes to a closed pipe does.
TEST_F(CalcCommandTest, ARunWhoseReaderGoesAwayEndsBySigpipe) {
    for (const char *jobs : {"1", "4"}) {
        SCOPED_TRACE(jobs);
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        const pid_t calc = ::fork();
        ASSERT_GE(calc, 0);
        if (calc == 0) {
            ::close(ends[0]);
            ::signal(SIGPIPE, SIG_DFL);
            if (::dup2(ends[1], STDOUT_FILENO) < 0) {
                ::_exit(126);
            }
            ::execl(KORVEL_CALC, KORVEL_CALC, "--data", KORVEL_SAMPLE_DB, "--steam",
                    KORVEL_STEAM_FILE, "--coal", "1.5", "--depth", "6", "--sweep",
                    "loading=1:150:0.05", "--csv", "--jobs", jobs, static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(ends[1]);
        char first[4096];
        EXPECT_GT(::read(ends[0], first, sizeof first), 0);
        ::close(ends[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(calc, &status, 0), calc);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), SIGPIPE);
    }
}

}  // namespace
