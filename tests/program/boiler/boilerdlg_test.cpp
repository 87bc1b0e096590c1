// "&Boiler Performance ...": the boiler dialog opened on a picked locomotive, its suggested
// firing data, the marking of missing data in both dialogs, a complete calculation against
// figures worked out separately, and failures that leave the results and the program running.
#include "boilerdlg.h"
#include "boilercalc.h"
#include "boilerdl.h"
#include "boilerstate.h"
#include "casename.h"
#include "mainres.h"
#include "mainwnd.h"
#include "programtest.h"
#include "reportlines.h"
#include "selectdl.h"
#include "selectdlg.h"
#include "steamtable.h"
#include "win16test.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

constexpr UINT INFORMATION_BOX = MB_OK | MB_ICONINFORMATION;

struct FieldText {
    INT16 id;
    const char *text;
};

// The design, saved as a record, with firing data typed over the suggestions. Its results were
// worked out once from the model's formulas and the shipped steam table by
// tools/boiler_reference.py (pressure=250 grate=4131 tubes=120 length=180.5 bore=1.75
// firebox=23040 choke=14.25 nozzle=5.125 coal=1.25 bed=8 cv=12500 ratio=0.9 excess=40
// loading=60).
LocoRecord DesignRecord() {
    LocoRecord design = MakeLocoRecord("Design");
    design.dPressure = 250;
    design.dGrateArea = 4131;
    design.nTubes = 120;
    design.dTubeLength = 180.5;
    design.dTubeBore = 1.75;
    design.dFireboxArea = 23040;
    design.dChokeDia = 14.25;
    design.dNozzleDia = 5.125;
    return design;
}

const FieldText DESIGN_FIRING[] = {
    {IDC_COALSIZE, "1.25"},    {IDC_FIREBEDDEPTH, "8"}, {IDC_CALORIFICVALUE, "12500"},
    {IDC_GASFIRERATIO, "0.9"}, {IDC_EXCESSAIR, "40"},   {IDC_GRATELOADING, "60"},
};

const FieldText DESIGN_RESULTS[] = {
    {IDC_FIRETEMP, "1532"},         {IDC_TUBEINLETTEMP, "1347.6"}, {IDC_SMOKEBOXTEMP, "462.0"},
    {IDC_FIREBOXVACUUM, "3.61"},    {IDC_SMOKEBOXVACUUM, "14.15"}, {IDC_BLASTPIPEPRESS, "2.41"},
    {IDC_GASFLOW, "29199.4"},       {IDC_EVAPORATION, "13583.7"},  {IDC_RADIANTHEAT, "1600.9"},
    {IDC_CONVECTIVEHEAT, "114.4"},  {IDC_HEATTOSTEAM, "4679.68"},  {IDC_EFFICIENCY, "74.20"},
    {IDC_TUBEREYNOLDS, "25502.52"}, {IDC_DRAUGHT, "4.92"},
};

const INT16 RESULT_FIELDS[] = {
    IDC_FIRETEMP,       IDC_TUBEINLETTEMP,  IDC_SMOKEBOXTEMP, IDC_FIREBOXVACUUM, IDC_SMOKEBOXVACUUM,
    IDC_BLASTPIPEPRESS, IDC_SUPERHEATTEMP,  IDC_SPARE217,     IDC_GASFLOW,       IDC_EVAPORATION,
    IDC_RADIANTHEAT,    IDC_CONVECTIVEHEAT, IDC_HEATTOSTEAM,  IDC_EFFICIENCY,    IDC_TUBEREYNOLDS,
    IDC_SPARE225,       IDC_DRAUGHT,
};

// The required fields of the locomotive data dialog, and those the calculation reads but
// does not require.
const INT16 REQUIRED_LOCO_FIELDS[] = {
    IDC_PRESSURE, IDC_GRATEAREA,   IDC_TUBES,    IDC_TUBELENGTH,
    IDC_TUBEBORE, IDC_FIREBOXAREA, IDC_CHOKEDIA, IDC_NOZZLEDIA,
};
const INT16 OPTIONAL_LOCO_FIELDS[] = {
    IDC_FLUECOUNT, IDC_FLUEBORE, IDC_PASSESPERFLUE, IDC_ELEMENTOD, IDC_NOZZLETOCHOKE,
};
const INT16 REQUIRED_BOILER_FIELDS[] = {
    IDC_COALSIZE,
    IDC_FIREBEDDEPTH,
    IDC_CALORIFICVALUE,
    IDC_GRATELOADING,
};

HWND BoilerControl(INT16 id) {
    return GetDlgItem(hDlgBoiler, id);
}

std::string BoilerFieldText(INT16 id) {
    return win16test::WindowText(BoilerControl(id));
}

void TypeFiring(const std::vector<FieldText> &fields) {
    for (const FieldText &field : fields) {
        Retype(BoilerControl(field.id), field.text);
    }
}

void TypeDesignFiring() {
    TypeFiring({std::begin(DESIGN_FIRING), std::end(DESIGN_FIRING)});
}

void ExpectDesignResults() {
    for (const FieldText &result : DESIGN_RESULTS) {
        EXPECT_EQ(BoilerFieldText(result.id), result.text) << "control " << result.id;
    }
    EXPECT_EQ(BoilerFieldText(IDC_SUPERHEATTEMP), "");
    EXPECT_EQ(BoilerFieldText(IDC_SPARE217), "");
    EXPECT_EQ(BoilerFieldText(IDC_SPARE225), "");
}

std::vector<std::string> ResultTexts() {
    std::vector<std::string> texts;
    for (INT16 id : RESULT_FIELDS) {
        texts.push_back(BoilerFieldText(id));
    }
    return texts;
}

void ExpectOneBox(const char *text) {
    ASSERT_EQ(win16test::MessageBoxes().size(), 1u);
    ExpectMessageBox(win16test::MessageBoxes()[0], hDlgBoiler, text, "Boiler calculation",
                     INFORMATION_BOX);
}

bool SameResults(const BoilerResults_t &a, const BoilerResults_t &b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Each test runs in a folder of its own with the shipped steam table, which is read again by
// the first calculation of the test.
class BoilerDialogTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        std::filesystem::copy_file(KORVEL_STEAM_FILE, "binpstm.bin");
        bSteamTableLoaded = 0;
        BoilerInputs = {};
        BoilerResults = {};
        std::strcpy(szSelectedName, "Earlier");
        for (char *line : ReportLines) {
            line[0] = '\0';
        }
        WriteDataFile({DesignRecord()});
    }

    // Opens the locomotive data dialog on the design, lets locoSteps act on it, then opens the
    // boiler dialog for the boilerSteps; the boiler dialog is ended by Escape after them.
    void RunOnDesign(const std::vector<Step> &locoSteps, const std::vector<Step> &boilerSteps) {
        std::vector<Step> steps = {
            [] { win16test::ChooseMenuItem(hWndMain, IDM_SETDATA); },
            [] { ChooseLoco("Design"); },
        };
        steps.insert(steps.end(), locoSteps.begin(), locoSteps.end());
        steps.push_back([] { ASSERT_TRUE(win16test::ChooseMenuItem(hWndMain, IDM_BOILER)); });
        steps.insert(steps.end(), boilerSteps.begin(), boilerSteps.end());
        steps.push_back([] { win16test::PressKey(VK_ESCAPE); });
        steps.push_back([] { EXPECT_FALSE(IsWindow(hDlgBoiler)) << "Escape ends the dialog"; });
        EXPECT_EQ(RunProgram(steps), 0);
    }
};

TEST_F(BoilerDialogTest, OpensWithTheSuggestionsAndEmptyFields) {
    bool bResultsGreyBefore = false;
    RunOnDesign(
        {[&bResultsGreyBefore] { bResultsGreyBefore = !IsCommandEnabled(IDM_PRINTRESULTS); }}, {[] {
            ASSERT_TRUE(IsWindow(hDlgBoiler));
            EXPECT_EQ(win16test::WindowText(hDlgBoiler), "BOILER  PERFORMANCE");
            EXPECT_EQ(GetFocus(), BoilerControl(IDC_COALSIZE));
            EXPECT_EQ(BoilerFieldText(IDC_COALSIZE), "");
            EXPECT_EQ(BoilerFieldText(IDC_FIREBEDDEPTH), "");
            EXPECT_EQ(BoilerFieldText(IDC_CALORIFICVALUE), "13000");
            EXPECT_EQ(BoilerFieldText(IDC_GASFIRERATIO), "1.0");
            EXPECT_EQ(BoilerFieldText(IDC_EXCESSAIR), "50");
            EXPECT_EQ(BoilerFieldText(IDC_GRATELOADING), "25");
            EXPECT_EQ(BoilerFieldText(IDC_CALCULATE), "Calculate");
            for (INT16 id : RESULT_FIELDS) {
                EXPECT_EQ(BoilerFieldText(id), "") << "control " << id;
            }
            EXPECT_FALSE(IsCommandEnabled(IDM_PRINTRESULTS)) << "opening is no calculation";
        }});
    EXPECT_TRUE(bResultsGreyBefore);
    EXPECT_TRUE(win16test::MessageBoxes().empty());
}

TEST_F(BoilerDialogTest, CompleteCalculationShowsTheWorkedResultsAndFillsTheReport) {
    RunOnDesign({}, {
                        [] {
                            TypeDesignFiring();
                            win16test::Click(BoilerControl(IDC_CALCULATE));
                        },
                        [] {
                            ExpectDesignResults();
                            EXPECT_TRUE(win16test::MessageBoxes().empty());
                            EXPECT_STREQ(BoilerInputs.szName, "Design");
                            EXPECT_STREQ(szSelectedName, "Design");
                            EXPECT_STREQ(szReportHeader, "Name of Locomotive :  Design\n\n");
                            EXPECT_EQ(
                                std::string(ReportLines[10]),
                                "Working steam pressure (psig)    " + LocoFieldText(IDC_PRESSURE));
                            EXPECT_STREQ(ReportLines[23], "Coal size (in)                   1.25");
                            EXPECT_STREQ(ReportLines[29], "Fire temperature (deg C)         1532");
                            EXPECT_STREQ(ReportLines[42], "Calculated smokebox draught      4.92");
                            EXPECT_TRUE(IsCommandEnabled(IDM_PRINTRESULTS));
                        },
                    });
}

// Missing data: which fields a user leaves empty or zero, and which fields then show "????".
struct MissingCase {
    const char *name;
    std::vector<FieldText> loco;    // typed over the design
    std::vector<FieldText> firing;  // typed over the suggestions
    std::vector<INT16> marked;      // in either dialog; 201 to 206 are the boiler dialog's
};

using test_case::PrintTo;

const MissingCase MISSING_CASES[] = {
    {"CalculateAtOnce", {}, {}, {IDC_COALSIZE, IDC_FIREBEDDEPTH}},
    {"ZeroWorkingPressure",
     {{IDC_PRESSURE, "0"}},
     {{IDC_FIREBEDDEPTH, "6"}},
     {IDC_PRESSURE, IDC_COALSIZE}},
    {"EveryRequiredLocoField",
     {{IDC_PRESSURE, ""},
      {IDC_GRATEAREA, "0"},
      {IDC_TUBES, "0.7"},
      {IDC_TUBELENGTH, "x"},
      {IDC_TUBEBORE, "0.0"},
      {IDC_FIREBOXAREA, ""},
      {IDC_CHOKEDIA, "-0"},
      {IDC_NOZZLEDIA, ""},
      {IDC_FLUECOUNT, ""},
      {IDC_NOZZLETOCHOKE, ""}},
     {{IDC_COALSIZE, "1"}, {IDC_FIREBEDDEPTH, "6"}},
     {IDC_PRESSURE, IDC_GRATEAREA, IDC_TUBES, IDC_TUBELENGTH, IDC_TUBEBORE, IDC_FIREBOXAREA,
      IDC_CHOKEDIA, IDC_NOZZLEDIA}},
    {"FirebedThicknessOnly", {}, {{IDC_COALSIZE, "1"}}, {IDC_FIREBEDDEPTH}},
    {"ZeroCalorificValue",
     {},
     {{IDC_COALSIZE, "1"}, {IDC_FIREBEDDEPTH, "6"}, {IDC_CALORIFICVALUE, "0"}},
     {IDC_CALORIFICVALUE}},
    {"OptionalFieldsThatAreNotNumbers",
     {{IDC_FLUECOUNT, "21 flues"}, {IDC_NOZZLETOCHOKE, "40,5"}},
     {{IDC_COALSIZE, "1"},
      {IDC_FIREBEDDEPTH, "6"},
      {IDC_GASFIRERATIO, "1,0"},
      {IDC_EXCESSAIR, "50 %"}},
     {IDC_FLUECOUNT, IDC_NOZZLETOCHOKE, IDC_GASFIRERATIO, IDC_EXCESSAIR}},
    {"ZeroGrateLoading",
     {},
     {{IDC_COALSIZE, "1"}, {IDC_FIREBEDDEPTH, "6"}, {IDC_GRATELOADING, ""}},
     {IDC_GRATELOADING}},
};

class BoilerMissingDataTest : public BoilerDialogTest,
                              public ::testing::WithParamInterface<MissingCase> {};

TEST_P(BoilerMissingDataTest, MarksEachMissingFieldInItsDialogAndShowsOneMessage) {
    const MissingCase &row = GetParam();
    const auto isMarked = [&row](INT16 id) {
        return std::find(row.marked.begin(), row.marked.end(), id) != row.marked.end();
    };
    RunOnDesign(
        {[&row] {
            for (const FieldText &field : row.loco) {
                Retype(LocoControl(field.id), field.text);
            }
        }},
        {
            [&row] {
                TypeFiring(row.firing);
                win16test::Click(BoilerControl(IDC_CALCULATE));
            },
            [&isMarked] {
                ExpectOneBox("Data missing at ????");
                for (INT16 id : REQUIRED_LOCO_FIELDS) {
                    EXPECT_EQ(LocoFieldText(id) == "????", isMarked(id)) << "control " << id;
                }
                for (INT16 id : OPTIONAL_LOCO_FIELDS) {
                    EXPECT_EQ(LocoFieldText(id) == "????", isMarked(id)) << "control " << id;
                }
                for (INT16 id : REQUIRED_BOILER_FIELDS) {
                    EXPECT_EQ(BoilerFieldText(id) == "????", isMarked(id)) << "control " << id;
                }
                EXPECT_EQ(BoilerFieldText(IDC_GASFIRERATIO),
                          isMarked(IDC_GASFIRERATIO) ? "????" : "1.0");
                EXPECT_EQ(BoilerFieldText(IDC_EXCESSAIR), isMarked(IDC_EXCESSAIR) ? "????" : "50");
                for (INT16 id : RESULT_FIELDS) {
                    EXPECT_EQ(BoilerFieldText(id), "") << "control " << id;
                }
                EXPECT_TRUE(SameResults(BoilerResults, BoilerResults_t{}));
                EXPECT_STREQ(szSelectedName, "Earlier");
                EXPECT_STREQ(ReportLines[23], "") << "no report from missing data";
                EXPECT_FALSE(IsCommandEnabled(IDM_PRINTRESULTS));
                EXPECT_EQ(BoilerInputs.dExcessAir, isMarked(IDC_EXCESSAIR) ? 0 : 50)
                    << "every field is read";
            },
        });
}

INSTANTIATE_TEST_SUITE_P(Fields, BoilerMissingDataTest, ::testing::ValuesIn(MISSING_CASES),
                         CaseName());

TEST_F(BoilerDialogTest, NegativeValuesPassAndTheTubeCountIsTruncated) {
    RunOnDesign({[] { Retype(LocoControl(IDC_TUBES), "37.9"); }},
                {
                    [] {
                        std::vector<FieldText> firing(std::begin(DESIGN_FIRING),
                                                      std::end(DESIGN_FIRING));
                        firing[0] = {IDC_COALSIZE, "-1"};
                        TypeFiring(firing);
                        win16test::Click(BoilerControl(IDC_CALCULATE));
                    },
                    [] {
                        EXPECT_TRUE(win16test::MessageBoxes().empty());
                        EXPECT_EQ(BoilerInputs.nTubes, 37);
                        EXPECT_EQ(BoilerInputs.dCoalSize, -1);
                        EXPECT_EQ(LocoFieldText(IDC_TUBES), "37.9");
                        for (const FieldText &result : DESIGN_RESULTS) {
                            EXPECT_NE(BoilerFieldText(result.id), "") << "control " << result.id;
                        }
                    },
                });
}

TEST_F(BoilerDialogTest, FailingCalculationTellsWhyAndLeavesTheEarlierResults) {
    std::vector<std::string> shownBefore;
    BoilerResults_t resultsBefore = {};
    RunOnDesign({}, {
                        [] {
                            TypeDesignFiring();
                            win16test::Click(BoilerControl(IDC_CALCULATE));
                        },
                        [&shownBefore, &resultsBefore] {
                            ExpectDesignResults();
                            shownBefore = ResultTexts();
                            resultsBefore = BoilerResults;
                            std::strcpy(ReportLines[23], "kept");
                            std::strcpy(szSelectedName, "Earlier");
                            Retype(LocoControl(IDC_PRESSURE), "5000");
                            win16test::Click(BoilerControl(IDC_CALCULATE));
                        },
                        [&shownBefore, &resultsBefore] {
                            ExpectOneBox(ModelFailureText(MODEL_STEAM_ABOVE_TABLE));
                            EXPECT_TRUE(IsWindow(hDlgBoiler));
                            EXPECT_EQ(ResultTexts(), shownBefore);
                            EXPECT_TRUE(SameResults(BoilerResults, resultsBefore));
                            EXPECT_STREQ(ReportLines[23], "kept");
                            EXPECT_STREQ(szSelectedName, "Earlier");
                            EXPECT_EQ(LocoFieldText(IDC_PRESSURE), "5000");
                            EXPECT_EQ(BoilerFieldText(IDC_COALSIZE), "1.25");
                        },
                    });
}

// A steam table that cannot be read, missing or a pipe that no one writes, is told with the
// reason, never waited on, and read at the next calculation once it is there.
struct UnreadableTableCase {
    const char *name;
    bool pipe;
    const char *reason;
};

const UnreadableTableCase UNREADABLE_TABLES[] = {
    {"Missing", false, "Failed to open binary steam file"},
    {"PipeWithoutWriter", true, "binpstm.bin is not a regular file, so not a steam table"},
};

class UnreadableSteamTableTest : public BoilerDialogTest,
                                 public testing::WithParamInterface<UnreadableTableCase> {};

TEST_P(UnreadableSteamTableTest, IsToldAndReadAtTheNextCalculation) {
    std::filesystem::remove("binpstm.bin");
    if (GetParam().pipe) {
        ASSERT_EQ(mkfifo("binpstm.bin", 0600), 0);
    }
    RunOnDesign({}, {
                        [] {
                            TypeDesignFiring();
                            win16test::Click(BoilerControl(IDC_CALCULATE));
                        },
                        [] {
                            const std::string told =
                                std::string(ModelFailureText(MODEL_STEAM_TABLE_UNREADABLE)) +
                                "\n\n" + GetParam().reason;
                            ExpectOneBox(told.c_str());
                            for (INT16 id : RESULT_FIELDS) {
                                EXPECT_EQ(BoilerFieldText(id), "") << "control " << id;
                            }
                            std::filesystem::remove("binpstm.bin");
                            std::filesystem::copy_file(KORVEL_STEAM_FILE, "binpstm.bin");
                            win16test::Click(BoilerControl(IDC_CALCULATE));
                        },
                        [] {
                            EXPECT_EQ(win16test::MessageBoxes().size(), 1u);
                            ExpectDesignResults();
                        },
                    });
}

INSTANTIATE_TEST_SUITE_P(Tables, UnreadableSteamTableTest, testing::ValuesIn(UNREADABLE_TABLES),
                         CaseName());

TEST_F(BoilerDialogTest, EnterInAFieldDoesNotCalculateAndCloseEndsTheDialog) {
    RunOnDesign({}, {
                        [] {
                            TypeDesignFiring();
                            win16test::PressKey(VK_RETURN);
                        },
                        [] {
                            EXPECT_EQ(GetFocus(), BoilerControl(IDC_GRATELOADING));
                            EXPECT_TRUE(win16test::MessageBoxes().empty());
                            EXPECT_EQ(BoilerFieldText(IDC_FIRETEMP), "");
                            win16test::CloseWindowByUser(hDlgBoiler);
                        },
                        [] {
                            EXPECT_FALSE(IsWindow(hDlgBoiler));
                            EXPECT_TRUE(IsLocoDialogOpen());
                            EXPECT_TRUE(IsWindowEnabled(hWndMain));
                        },
                    });
}

// The combobox's selection when "Calculate" is pressed: the name the calculation keeps, and the
// name the report then takes.
struct SelectionCase {
    const char *name;
    const char *listEntry;  // added to the list and selected; nullptr: nothing is selected
    const char *calculationName;
    const char *reportName;
};

const SelectionCase SELECTION_CASES[] = {
    {"PickedDesign", "", "Design", "Design"},
    {"NoSelection", nullptr, "", "Earlier"},
    {"LongestName", "Thirty-one characters long name", "Thirty-one characters long na",
     "Thirty-one characters long name"},
};

class BoilerSelectionTest : public BoilerDialogTest,
                            public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(BoilerSelectionTest, CalculationTakesTheSelectedNameAndNothingReadsPastIt) {
    const SelectionCase &row = GetParam();
    RunOnDesign({[&row] {
                    if (row.listEntry == nullptr) {
                        SendDlgItemMessage(hDlgLoco, IDC_LOCOLIST, CB_SETCURSEL,
                                           static_cast<WPARAM>(CB_ERR), 0);
                    } else if (row.listEntry[0] != '\0') {
                        const LONG index = SendDlgItemMessage(hDlgLoco, IDC_LOCOLIST, CB_ADDSTRING,
                                                              0, row.listEntry);
                        SendDlgItemMessage(hDlgLoco, IDC_LOCOLIST, CB_SETCURSEL,
                                           static_cast<WPARAM>(index), 0);
                    }
                }},
                {
                    [] {
                        TypeDesignFiring();
                        win16test::Click(BoilerControl(IDC_CALCULATE));
                    },
                    [&row] {
                        EXPECT_TRUE(win16test::MessageBoxes().empty());
                        ExpectDesignResults();
                        EXPECT_STREQ(BoilerInputs.szName, row.calculationName);
                        EXPECT_STREQ(szSelectedName, row.reportName);
                    },
                });
}

INSTANTIATE_TEST_SUITE_P(Selections, BoilerSelectionTest, ::testing::ValuesIn(SELECTION_CASES),
                         CaseName());

TEST_F(BoilerDialogTest, SuperheaterDataAndNozzleToChokeAreReadAndChangeNoResult) {
    RunOnDesign({[] {
                    Retype(LocoControl(IDC_FLUECOUNT), "28.5");
                    Retype(LocoControl(IDC_FLUEBORE), "5.125");
                    Retype(LocoControl(IDC_PASSESPERFLUE), "2.5");
                    Retype(LocoControl(IDC_ELEMENTOD), "1.375");
                    Retype(LocoControl(IDC_NOZZLETOCHOKE), "36");
                }},
                {
                    [] {
                        TypeDesignFiring();
                        win16test::Click(BoilerControl(IDC_CALCULATE));
                    },
                    [] {
                        ExpectDesignResults();
                        EXPECT_EQ(BoilerInputs.dFlueCount, 28.5);
                        EXPECT_EQ(BoilerInputs.dFlueBore, 5.125);
                        EXPECT_EQ(BoilerInputs.dPassesPerFlue, 2.5);
                        EXPECT_EQ(BoilerInputs.dElementOD, 1.375);
                        EXPECT_EQ(BoilerInputs.dNozzleToChoke, 36);
                    },
                });
}

// The number of firetubes as typed and the count the calculation takes: truncated toward zero
// and held to 16 bits.
struct TubeCountCase {
    const char *name;
    const char *typed;
    INT16 nTubes;
};

const TubeCountCase TUBE_COUNT_CASES[] = {
    {"Fraction", "37.9", 37},
    {"NegativeFraction", "-3.5", -3},
    {"Largest", "32767", 32767},
    {"BeyondTheLargest", "40000", 32767},
    {"BeyondTheSmallest", "-1e6", -32768},
};

class BoilerTubeCountTest : public BoilerDialogTest,
                            public ::testing::WithParamInterface<TubeCountCase> {};

TEST_P(BoilerTubeCountTest, IsTruncatedAndHeldToSixteenBits) {
    const TubeCountCase &row = GetParam();
    RunOnDesign({[&row] { Retype(LocoControl(IDC_TUBES), row.typed); }},
                {
                    [] {
                        TypeDesignFiring();
                        win16test::Click(BoilerControl(IDC_CALCULATE));
                    },
                    [&row] {
                        EXPECT_EQ(BoilerInputs.nTubes, row.nTubes);
                        EXPECT_EQ(LocoFieldText(IDC_TUBES), row.typed);
                    },
                });
}

INSTANTIATE_TEST_SUITE_P(Counts, BoilerTubeCountTest, ::testing::ValuesIn(TUBE_COUNT_CASES),
                         CaseName());

}  // namespace
