// The tractive effort dialog: opening it from the menu, calculating from the fields of the
// locomotive data dialog as they stand, marking missing data, and what every command enables.
#include "tractdlg.h"
#include "boilerstate.h"
#include "casename.h"
#include "mainres.h"
#include "mainwnd.h"
#include "programtest.h"
#include "reportlines.h"
#include "selectdl.h"
#include "selectdlg.h"
#include "tractdl.h"
#include "win16test.h"

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The five fields the calculation reads, in the order it reads them.
const INT16 INPUT_FIELDS[] = {IDC_PRESSURE, IDC_DRIVINGWHEELDIA, IDC_CYLINDERS, IDC_CYLINDERBORE,
                              IDC_PISTONSTROKE};

// Texts and not numbers, because they go into edit fields as typed. The members stand in the order
// of INPUT_FIELDS, and the test of missing fields relies on that when it pairs the two by index.
struct Dimensions {
    const char *pressure;
    const char *wheelDia;
    const char *cylinders;
    const char *cylBore;
    const char *stroke;
};

// Small enough to follow by hand: the mean effective pressure is 0.85 x 80 = 68.0, and the effort
// of two cylinders is 68 x 1^2 x 1.5 / 5 = 20.4 lb.
const Dimensions SMALL_TWO_CYLINDER = {"80", "5", "2", "1", "1.5"};

void TypeDimensions(const Dimensions &d) {
    SetDlgItemText(hDlgLoco, IDC_PRESSURE, d.pressure);
    SetDlgItemText(hDlgLoco, IDC_DRIVINGWHEELDIA, d.wheelDia);
    SetDlgItemText(hDlgLoco, IDC_CYLINDERS, d.cylinders);
    SetDlgItemText(hDlgLoco, IDC_CYLINDERBORE, d.cylBore);
    SetDlgItemText(hDlgLoco, IDC_PISTONSTROKE, d.stroke);
}

std::string TractText(INT16 id) {
    return win16test::WindowText(GetDlgItem(hDlgTract, id));
}

void PressCalculate() {
    win16test::Click(GetDlgItem(hDlgTract, IDC_CALCTRACTIVE));
}

// The locomotive data dialog with the named locomotive picked, then the tractive effort dialog.
std::vector<Step> OpenWith(const std::string &name) {
    // The name is captured by value because the steps run after this function has returned. The
    // data dialog comes first, as the calculation reads its fields.
    return {
        [] { win16test::ChooseMenuItem(hWndMain, IDM_SETDATA); },
        [name] { ChooseLoco(name); },
        [] { ASSERT_TRUE(win16test::ChooseMenuItem(hWndMain, IDM_TRACTIVE)); },
    };
}

// The steps, then the tractive effort dialog ended as a user ends it, if still open.
std::vector<Step> Then(std::vector<Step> steps, const std::vector<Step> &more) {
    steps.insert(steps.end(), more.begin(), more.end());
    // Escape goes to whichever window has the focus, so it is sent only while the dialog still
    // exists; some tests end it themselves.
    steps.push_back([] {
        if (IsWindow(hDlgTract)) {
            win16test::PressKey(VK_ESCAPE);
        }
    });
    return steps;
}

// Copies the lines and, as the last element, the header into strings of its own. The program
// rewrites those buffers in place, so a pointer to them would show the new text on both sides of a
// comparison.
std::vector<std::string> ReportSnapshot() {
    std::vector<std::string> lines(std::begin(ReportLines), std::end(ReportLines));
    lines.emplace_back(szReportHeader);
    return lines;
}

class TractiveDialogTest : public ProgramTest {
protected:
    // These globals keep their values from one test to the next. Zeroed, they show that a figure
    // found after a run was put there by that run; the empty name is also what
    // ExpectNothingCalculated expects to find unchanged.
    void SetUp() override {
        ProgramTest::SetUp();
        hDlgTract = 0;
        dWheelDia = dCylinders = dCylBore = dStroke = 0;
        BoilerInputs.dPressure = 0;
        std::memset(szSelectedName, 0, sizeof szSelectedName);
        WriteDataFile({MakeLocoRecord("Bantam"), AtlasRecord()});
    }
};

}  // namespace

// Walks the tab order once: from the mean effective pressure to the effort, then to the button.
// Each key press ends its step, and the focus is checked in the following one.
TEST_F(TractiveDialogTest, OpensModalWithEmptyFieldsAndTheFocusOnTheMeanEffectivePressure) {
    bool bEnded = false;
    const std::vector<Step> steps = {
        [] {
            ASSERT_TRUE(IsWindow(hDlgTract));
            EXPECT_EQ(win16test::WindowText(hDlgTract), "TRACTIVE EFFORT");
            EXPECT_EQ(TractText(IDC_MEP), "");
            EXPECT_EQ(TractText(IDC_TRACTIVEEFFORT), "");
            EXPECT_EQ(TractText(IDC_CALCTRACTIVE), "Calculate Tractive Effort");
            EXPECT_EQ(GetFocus(), GetDlgItem(hDlgTract, IDC_MEP));
            EXPECT_FALSE(IsWindowEnabled(hWndMain));
            // Only the main window is locked. The data dialog stays usable while this one is open,
            // which is what lets a user change a dimension and calculate again.
            EXPECT_TRUE(IsWindowEnabled(hDlgLoco));
            win16test::PressKey(VK_TAB);
        },
        [] {
            EXPECT_EQ(GetFocus(), GetDlgItem(hDlgTract, IDC_TRACTIVEEFFORT));
            win16test::PressKey(VK_TAB);
        },
        [] {
            EXPECT_EQ(GetFocus(), GetDlgItem(hDlgTract, IDC_CALCTRACTIVE));
            win16test::PressKey(VK_ESCAPE);
        },
        [&bEnded] {
            bEnded = !IsWindow(hDlgTract);
            EXPECT_TRUE(IsWindowEnabled(hWndMain));
            EXPECT_TRUE(IsLocoDialogOpen());
        },
    };
    RunProgram(Then(OpenWith("Atlas"), steps));
    EXPECT_TRUE(bEnded);
    EXPECT_TRUE(win16test::MessageBoxes().empty());
}

struct CalculationCase {
    const char *name;
    Dimensions typed;
    const char *mep;
    const char *tractiveEffort;
};

// The effort is 0.85 x pressure x bore^2 x stroke / wheel diameter x cylinders / 2. Three
// cylinders: 85 x 1 x 2 / 6 x 1.5 = 42.5. With 2.5 cylinders the factor is 1.25 and the effort
// 35.4; rounding to 2 or 3 would give 28.3 or 42.5. A negative pressure is calculated like any
// other, since only a 0 counts as missing.
const CalculationCase CALCULATION_CASES[] = {
    {"TwoCylinders", SMALL_TWO_CYLINDER, "68.0", "20.4"},
    {"ThreeCylinders", {"100", "6", "3", "1", "2"}, "85.0", "42.5"},
    {"AtlasAsShown", {"250.0", "80.00", "2", "19.500", "28.000"}, "212.5", "28281.1"},
    {"CylindersNotRounded", {"100", "6", "2.5", "1", "2"}, "85.0", "35.4"},
    {"NegativePressure", {"-80", "5", "2", "1", "1.5"}, "-68.0", "-20.4"},
};

using test_case::PrintTo;

class TractiveCalculationTest : public TractiveDialogTest,
                                public ::testing::WithParamInterface<CalculationCase> {};

TEST_P(TractiveCalculationTest, ShowsTheMeanEffectivePressureAndTheTractiveEffort) {
    const CalculationCase &row = GetParam();
    const std::vector<Step> steps = {
        [&row] {
            // Bantam is picked, but all five of its dimensions are overwritten, so the results
            // must come from the fields on screen and not from the stored record.
            TypeDimensions(row.typed);
            PressCalculate();
        },
        [&row] {
            EXPECT_EQ(TractText(IDC_MEP), row.mep);
            EXPECT_EQ(TractText(IDC_TRACTIVEEFFORT), row.tractiveEffort);
        },
    };
    RunProgram(Then(OpenWith("Bantam"), steps));
    EXPECT_TRUE(win16test::MessageBoxes().empty());
    // The calculation also leaves its inputs in these globals. Exact equality is fair here,
    // because both sides turn the same text into a double.
    EXPECT_EQ(BoilerInputs.dPressure, std::stod(row.typed.pressure));
    EXPECT_EQ(dWheelDia, std::stod(row.typed.wheelDia));
    EXPECT_EQ(dCylinders, std::stod(row.typed.cylinders));
    EXPECT_EQ(dCylBore, std::stod(row.typed.cylBore));
    EXPECT_EQ(dStroke, std::stod(row.typed.stroke));
    // The name comes from the picked locomotive, even though its dimensions were typed over.
    EXPECT_STREQ(szSelectedName, "Bantam");
}

INSTANTIATE_TEST_SUITE_P(Designs, TractiveCalculationTest, ::testing::ValuesIn(CALCULATION_CASES),
                         CaseName());

TEST_F(TractiveDialogTest, EachPressReadsTheFieldsAfreshAndIgnoresTheTypedResults) {
    const std::vector<Step> steps = {
        [] {
            // Unlike the results of the speed dialog, these two fields accept typing. What is
            // typed there must be overwritten by the next calculation and never used as an input.
            win16test::TypeText(GetDlgItem(hDlgTract, IDC_MEP), "999");
            win16test::TypeText(GetDlgItem(hDlgTract, IDC_TRACTIVEEFFORT), "1");
        },
        [] {
            EXPECT_EQ(TractText(IDC_MEP), "999");
            PressCalculate();
        },
        [] {
            EXPECT_EQ(TractText(IDC_MEP), "212.5");
            EXPECT_EQ(TractText(IDC_TRACTIVEEFFORT), "28281.1");
            // Emptied first so that the keys sent next make up the whole text, "200".
            SetDlgItemText(hDlgLoco, IDC_PRESSURE, "");
            win16test::TypeText(LocoControl(IDC_PRESSURE), "200");
            win16test::TypeText(GetDlgItem(hDlgTract, IDC_MEP), "5");
            PressCalculate();
        },
        [] {
            // 0.85 x 200 = 170.0, and the effort falls in proportion to the pressure: 28,281.1 x
            // 200 / 250 = 22,624.9 lb. The "5" typed into the result field has played no part.
            EXPECT_EQ(TractText(IDC_MEP), "170.0");
            EXPECT_EQ(TractText(IDC_TRACTIVEEFFORT), "22624.9");
            EXPECT_EQ(LocoFieldText(IDC_PRESSURE), "200") << "not saved";
            // Changes the locomotive while the tractive effort dialog stays open; the next press
            // must take the new fields and the new name.
            ChooseLoco("Bantam");
        },
        [] {
            TypeDimensions(SMALL_TWO_CYLINDER);
            PressCalculate();
        },
        [] {
            EXPECT_EQ(TractText(IDC_MEP), "68.0");
            EXPECT_EQ(TractText(IDC_TRACTIVEEFFORT), "20.4");
        },
    };
    RunProgram(Then(OpenWith("Atlas"), steps));
    EXPECT_TRUE(win16test::MessageBoxes().empty());
    EXPECT_STREQ(szSelectedName, "Bantam");
}

struct MissingCase {
    INT16 id;
    const char *typed;
};

// One field of SMALL_TWO_CYLINDER that reads 0, in each way a text can.
const MissingCase MISSING_CASES[] = {
    {IDC_PRESSURE, ""},         {IDC_DRIVINGWHEELDIA, "????"}, {IDC_CYLINDERS, "0"},
    {IDC_CYLINDERBORE, "none"}, {IDC_PISTONSTROKE, "0.000"},   {IDC_PRESSURE, "-0"},
};

// The box is expected with the data dialog's handle, as the marked fields are there. Clearing the
// list at the end lets a test press several times in one run and still find exactly one box each
// time.
void ExpectOneMissingDataBox() {
    ASSERT_EQ(win16test::MessageBoxes().size(), 1u);
    ExpectMessageBox(win16test::MessageBoxes()[0], hDlgLoco, "Data missing at ????",
                     "Tractive Effort calculation", MB_OK | MB_ICONINFORMATION);
    win16test::ClearMessageBoxes();
}

// Fields 302 and 303 keep their texts, and the report lines and the name are untouched.
void ExpectNothingCalculated(const std::vector<std::string> &reportBefore) {
    // The "earlier" texts are put in by the caller before the press, as is the snapshot of the
    // report; without them this check has nothing to compare.
    EXPECT_EQ(TractText(IDC_MEP), "earlier MEP");
    EXPECT_EQ(TractText(IDC_TRACTIVEEFFORT), "earlier TE");
    EXPECT_EQ(ReportSnapshot(), reportBefore);
    EXPECT_STREQ(szSelectedName, "");
}

TEST_F(TractiveDialogTest, AFieldThatReadsZeroIsMarkedAndNothingIsCalculated) {
    std::vector<Step> steps;
    std::vector<std::string> reportBefore;
    // Adds two steps for each row, a press and its check, and all rows share one run. Each press
    // step first restores all five fields, because the row before has left one of them marked.
    for (const MissingCase &row : MISSING_CASES) {
        steps.push_back([row, &reportBefore] {
            TypeDimensions(SMALL_TWO_CYLINDER);
            SetDlgItemText(hDlgLoco, row.id, row.typed);
            SetDlgItemText(hDlgTract, IDC_MEP, "earlier MEP");
            SetDlgItemText(hDlgTract, IDC_TRACTIVEEFFORT, "earlier TE");
            // Taken just before the press, so that it holds the report as this press finds it. The
            // variable lives outside the steps, and the checking step reads it by reference.
            reportBefore = ReportSnapshot();
            PressCalculate();
        });
        steps.push_back([row, &reportBefore] {
            SCOPED_TRACE(testing::Message() << row.id << " typed \"" << row.typed << '"');
            const Dimensions &d = SMALL_TWO_CYLINDER;
            const char *const shown[] = {d.pressure, d.wheelDia, d.cylinders, d.cylBore, d.stroke};
            for (size_t i = 0; i < std::size(INPUT_FIELDS); ++i) {
                const INT16 id = INPUT_FIELDS[i];
                EXPECT_EQ(LocoFieldText(id), id == row.id ? "????" : shown[i]) << id;
            }
            ExpectOneMissingDataBox();
            ExpectNothingCalculated(reportBefore);
        });
    }
    RunProgram(Then(OpenWith("Atlas"), steps));
}

TEST_F(TractiveDialogTest, AllFiveEmptyAreMarkedWithOneMessageAtEachPress) {
    std::vector<std::string> reportBefore;
    // Kept as named steps because the list below uses each of them twice.
    const Step pressWithEarlierResults = [&reportBefore] {
        SetDlgItemText(hDlgTract, IDC_MEP, "earlier MEP");
        SetDlgItemText(hDlgTract, IDC_TRACTIVEEFFORT, "earlier TE");
        reportBefore = ReportSnapshot();
        PressCalculate();
    };
    const Step expectAllMarked = [&reportBefore] {
        for (INT16 id : INPUT_FIELDS) {
            EXPECT_EQ(LocoFieldText(id), "????") << id;
        }
        EXPECT_EQ(LocoFieldText(IDC_GAUGE), "56.50") << "a field not read";
        ExpectOneMissingDataBox();
        ExpectNothingCalculated(reportBefore);
    };
    const std::vector<Step> steps = {
        [] {
            for (INT16 id : INPUT_FIELDS) {
                SetDlgItemText(hDlgLoco, id, "");
            }
        },
        pressWithEarlierResults,
        expectAllMarked,
        pressWithEarlierResults,
        expectAllMarked,
    };
    RunProgram(Then(OpenWith("Atlas"), steps));
}

TEST_F(TractiveDialogTest, WithoutASelectionTheNameStaysAsItWas) {
    const std::vector<Step> steps = {
        [] {
            // A name set beforehand, which no locomotive in the data file has, shows whether the
            // calculation writes to it. Deleting Atlas then leaves the list without a selection.
            std::strcpy(szSelectedName, "Comet");
            win16test::Click(LocoControl(IDC_DELETE));  // confirmed
        },
        [] {
            // Makes sure the deletion really left nothing selected; otherwise an unchanged name
            // would not test the case meant here.
            ASSERT_EQ(SendDlgItemMessage(hDlgLoco, IDC_LOCOLIST, CB_GETCURSEL, 0, 0), CB_ERR);
            TypeDimensions(SMALL_TWO_CYLINDER);
            PressCalculate();
        },
        [] {
            EXPECT_EQ(TractText(IDC_TRACTIVEEFFORT), "20.4");
            EXPECT_STREQ(szSelectedName, "Comet");
        },
    };
    RunProgram(Then(OpenWith("Atlas"), steps));
}

struct CommandCase {
    const char *name;
    Step command;
    bool bResults;  // " ..and Results" enabled after it
};

// Each kind of command that reaches the dialog: only a complete calculation puts a result of the
// locomotive on screen into the report, and so enables " ..and Results".
const CommandCase COMMAND_CASES[] = {
    {"EnterKey", [] { win16test::PressKey(VK_RETURN); }, false},
    {"TypingInTheResult",
     [] { win16test::TypeText(GetDlgItem(hDlgTract, IDC_TRACTIVEEFFORT), "7"); },
     false},
    {"CalculateWithDataMissing",
     [] {
         // Spoils one field just before the press, so this row goes through the same button as the
         // successful one and differs only in its data.
         SetDlgItemText(hDlgLoco, IDC_CYLINDERS, "");
         PressCalculate();
     },
     false},
    {"CalculateWithAllData", PressCalculate, true},
    {"EscapeKey", [] { win16test::PressKey(VK_ESCAPE); }, false},
    {"CloseByUser", [] { win16test::CloseWindowByUser(hDlgTract); }, false},
};

class TractiveCommandTest : public TractiveDialogTest,
                            public ::testing::WithParamInterface<CommandCase> {};

// The state is checked once before the command, so that a command already enabled by opening the
// dialog cannot be mistaken for the effect of the row.
TEST_P(TractiveCommandTest, EnablesTheResultsCommandOnlyByACompleteCalculation) {
    const std::vector<Step> steps = {
        [] {
            EXPECT_FALSE(IsCommandEnabled(IDM_PRINTRESULTS)) << "by opening";
            GetParam().command();
        },
        [] { EXPECT_EQ(IsCommandEnabled(IDM_PRINTRESULTS), GetParam().bResults); },
    };
    RunProgram(Then(OpenWith("Atlas"), steps));
}

INSTANTIATE_TEST_SUITE_P(Commands, TractiveCommandTest, ::testing::ValuesIn(COMMAND_CASES),
                         CaseName());

namespace {

// A report line as the report shows a field: its label padded to 33 characters, then the text.
std::string ReportLine(std::string label, const std::string &text) {
    // Pads a shorter label with spaces, and would cut a longer one down to 33 characters.
    label.resize(33, ' ');
    return label + text;
}

}  // namespace

TEST_F(TractiveDialogTest, ASuccessRebuildsTheReportAndAFailureLeavesIt) {
    const std::string tractiveLine = ReportLine("Nominal Tractive Effort (lb)", "20.4");
    const std::string cylindersLine = ReportLine("Number of cylinders", "2");
    const std::vector<Step> steps = {
        [] {
            TypeDimensions(SMALL_TWO_CYLINDER);
            PressCalculate();
        },
        [&] {
            EXPECT_EQ(ReportLines[44], tractiveLine);
            EXPECT_EQ(ReportLines[2], cylindersLine) << "as typed, not saved";
            EXPECT_STREQ(szReportHeader, "Name of Locomotive :  Bantam\n\n");
            EXPECT_STREQ(ReportLines[43], "");
            EXPECT_STREQ(ReportLines[45], "");
        },
        [] {
            SetDlgItemText(hDlgLoco, IDC_CYLINDERS, "");
            PressCalculate();
        },
        [&] {
            // Confirms that the second press was refused before the report is compared. The field
            // is now marked, yet the report still has the 2 cylinders of the calculation that
            // succeeded.
            ASSERT_EQ(LocoFieldText(IDC_CYLINDERS), "????");
            EXPECT_EQ(ReportLines[44], tractiveLine);
            EXPECT_EQ(ReportLines[2], cylindersLine);
            EXPECT_STREQ(szReportHeader, "Name of Locomotive :  Bantam\n\n");
        },
    };
    RunProgram(Then(OpenWith("Bantam"), steps));
}

// The first press succeeds and leaves the figures of Atlas in the globals. The tractive effort
// dialog outlives the data dialog, so a second press is possible with no fields to read; it must
// report missing data and not calculate again from the old figures.
TEST_F(TractiveDialogTest, AfterTheLocomotiveDialogClosesNothingIsReadAndAllIsMissing) {
    std::vector<std::string> reportBefore;
    const std::vector<Step> steps = {
        [] { PressCalculate(); },
        [] { win16test::CloseWindowByUser(hDlgLoco); },
        [&reportBefore] {
            ASSERT_FALSE(IsLocoDialogOpen());
            // Drops any boxes raised so far, so that the one counted in the next step belongs to
            // the second press.
            win16test::ClearMessageBoxes();
            SetDlgItemText(hDlgTract, IDC_MEP, "earlier MEP");
            SetDlgItemText(hDlgTract, IDC_TRACTIVEEFFORT, "earlier TE");
            reportBefore = ReportSnapshot();
            PressCalculate();
        },
        [&reportBefore] {
            ASSERT_EQ(win16test::MessageBoxes().size(), 1u);
            EXPECT_EQ(win16test::MessageBoxes()[0].text, "Data missing at ????");
            EXPECT_EQ(TractText(IDC_MEP), "earlier MEP");
            EXPECT_EQ(TractText(IDC_TRACTIVEEFFORT), "earlier TE");
            EXPECT_EQ(ReportSnapshot(), reportBefore);
        },
    };
    RunProgram(Then(OpenWith("Atlas"), steps));
    // Was 2 after the first press; the second one has overwritten it with the 0 that a field which
    // cannot be read gives.
    EXPECT_EQ(dCylinders, 0) << "the closed dialog's last figures are not used";
}
