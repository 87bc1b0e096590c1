// The boiler and tractive effort lines, built from a dialog of the test's own that holds the
// controls of both dialogs under their numbers.
#include "boilerdl.h"
#include "boilerdlg.h"
#include "reportlines.h"
#include "tractdl.h"
#include "tractdlg.h"
#include "win16.h"
#include "win16test.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

namespace {

// Builds one dialog whose edit fields carry their own control numbers as text, points both dialog
// handles at it, and compares the text that the two report builders put into ReportLines. The
// setup writes a marker into every report line first, so that a line left alone can be told from
// one that was written. The lines, the header and the handles are globals, so the teardown clears
// them before another test can read them.
constexpr DWORD FIELD_STYLE = WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL;

// Every numbered field of both dialogs, reported or not.
constexpr INT16 RESULT_CONTROLS[] = {
    IDC_COALSIZE,       IDC_FIREBEDDEPTH,   IDC_CALORIFICVALUE, IDC_GASFIRERATIO,
    IDC_EXCESSAIR,      IDC_GRATELOADING,   IDC_FIRETEMP,       IDC_TUBEINLETTEMP,
    IDC_SMOKEBOXTEMP,   IDC_FIREBOXVACUUM,  IDC_SMOKEBOXVACUUM, IDC_BLASTPIPEPRESS,
    IDC_SUPERHEATTEMP,  IDC_SPARE217,       IDC_GASFLOW,        IDC_EVAPORATION,
    IDC_RADIANTHEAT,    IDC_CONVECTIVEHEAT, IDC_HEATTOSTEAM,    IDC_EFFICIENCY,
    IDC_TUBEREYNOLDS,   IDC_SPARE225,       IDC_DRAUGHT,        IDC_MEP,
    IDC_TRACTIVEEFFORT,
};

// Field i stands at height 4 + 14 * i and is 12 high, so neighbours are 2 units apart. The last of
// the 25 fields, i = 24, begins at 340 and ends at 352, inside the dialog's height of 360; a
// longer list of controls needs a taller dialog.
struct FieldItems {
    DLGITEMDEF items[std::size(RESULT_CONTROLS)];
    constexpr FieldItems() : items() {
        for (size_t i = 0; i < std::size(RESULT_CONTROLS); ++i) {
            items[i] = {"EDIT", "", RESULT_CONTROLS[i], 4, static_cast<INT16>(4 + 14 * i),
                        60,     12, FIELD_STYLE};
        }
    }
};

// RESULT_FIELDS_DIALOG keeps a pointer into this array, so it has to live as long as the dialog
// definition does.
constexpr FieldItems FIELD_ITEMS;

const DLGDEF RESULT_FIELDS_DIALOG = {
    "RESULTFIELDS",    WS_POPUP | WS_CAPTION,        0, 0, 80, 360, "Results", 0, nullptr,
    FIELD_ITEMS.items, std::size(FIELD_ITEMS.items),
};

const DLGDEF *const DIALOGS[] = {&RESULT_FIELDS_DIALOG};
const RESOURCEMODULE RESULT_RESOURCES = {DIALOGS, std::size(DIALOGS), nullptr, 0, nullptr, 0};

// FALSE tells the dialog manager that the message was not handled, so its default processing
// applies.
BOOL RESULTFIELDSPROC(HWND, UINT, WPARAM, LPARAM) {
    return FALSE;
}

// Each field holds its own number as text, so that a line shows which control it read.
void FillWithControlNumbers(HWND hDlg) {
    for (INT16 id : RESULT_CONTROLS) {
        SetDlgItemText(hDlg, id, std::to_string(id).c_str());
    }
}

struct ReportLine {
    int line;
    const char *text;
};

const ReportLine BOILER_LINES[] = {
    {23, "Coal size (in)                   201"}, {24, "Firebed thickness (in)           202"},
    {25, "Calorific value (Btu/lb)         203"}, {26, "Ratio: Fluegas/Fire temp         204"},
    {27, "Excess air (%)                   205"}, {28, "Grate loading (lb/sq ft. hr)     206"},
    {29, "Fire temperature (deg C)         210"}, {30, "Evaporation rate (lb/hr)         219"},
    {31, "Gas temp. into tubes (deg C)     211"}, {32, "Smokebox gas temp. (deg C)       212"},
    {33, "Gas mass flow (lb/hr)            218"}, {34, "Heat to steam (kW)               222"},
    {35, "Radiant heat to F/box (kW)       220"}, {36, "Conv. heat to F/box (kW)         221"},
    {37, "Firebox vacuum (in.water)        213"}, {38, "Smokebox vacuum (in.water)       214"},
    {39, "Blastpipe pressure (psig)        215"}, {40, "Boiler Efficiency (%)            223"},
    {41, "Tube outlet Reynolds No.         224"}, {42, "Calculated smokebox draught      226"},
};

constexpr char UNTOUCHED[] = "untouched";

}  // namespace

class ResultReportTest : public testing::Test {
protected:
    void SetUp() override {
        for (char *line : ReportLines) {
            std::strcpy(line, UNTOUCHED);
        }
        std::strcpy(szReportHeader, UNTOUCHED);
        hDlgResults = CreateDialog(win16test::MakeInstance(&RESULT_RESOURCES), "RESULTFIELDS", 0,
                                   reinterpret_cast<FARPROC>(RESULTFIELDSPROC));
        ASSERT_NE(hDlgResults, nullptr);
        FillWithControlNumbers(hDlgResults);
        // Both builders read from the same window, which is why it holds the fields of both
        // dialogs.
        hDlgBoiler = hDlgResults;
        hDlgTract = hDlgResults;
    }
    void TearDown() override {
        hDlgBoiler = 0;
        hDlgTract = 0;
        std::memset(ReportLines, 0, sizeof ReportLines);
        std::memset(szReportHeader, 0, sizeof szReportHeader);
    }

    // Every line but those given still holds what it held.
    static void ExpectOthersUntouched(int first, int last) {
        // Both bounds belong to the range that is left out: 23 and 42 leave out the twenty boiler
        // lines, 44 and 44 a single line. The header is checked on each call.
        for (int i = 0; i < REPORT_LINE_COUNT; ++i) {
            if (i < first || i > last) {
                EXPECT_STREQ(ReportLines[i], UNTOUCHED) << "line " << i;
            }
        }
        EXPECT_STREQ(szReportHeader, UNTOUCHED);
    }

    HWND hDlgResults = 0;
};

TEST_F(ResultReportTest, BoilerLinesShowTheirFieldsInOrder) {
    BuildBoilerReport();
    for (const ReportLine &expected : BOILER_LINES) {
        EXPECT_STREQ(ReportLines[expected.line], expected.text) << "line " << expected.line;
    }
    ExpectOthersUntouched(23, 42);
}

TEST_F(ResultReportTest, PercentLabelsKeepTheFieldColumn) {
    SetDlgItemText(hDlgResults, IDC_EXCESSAIR, "25");
    BuildBoilerReport();
    EXPECT_STREQ(ReportLines[27], "Excess air (%)                   25");
    EXPECT_EQ(std::strlen(ReportLines[27]), 35u);
    EXPECT_EQ(std::strchr(ReportLines[40], '2') - ReportLines[40], 33);
}

// Sixteen and fourteen digits go in and the first eleven come out, with no rounding, so such a
// line is 33 + 11 = 44 characters long.
TEST_F(ResultReportTest, LongResultsAreCutToElevenCharacters) {
    SetDlgItemText(hDlgResults, IDC_TUBEREYNOLDS, "1234567890123456");
    SetDlgItemText(hDlgResults, IDC_TRACTIVEEFFORT, "98765432109876");
    BuildBoilerReport();
    BuildTractiveReport();
    EXPECT_STREQ(ReportLines[41], "Tube outlet Reynolds No.         12345678901");
    EXPECT_STREQ(ReportLines[44], "Nominal Tractive Effort (lb)     98765432109");
}

TEST_F(ResultReportTest, TractiveLineShowsTheEffortOnly) {
    BuildTractiveReport();
    EXPECT_STREQ(ReportLines[44], "Nominal Tractive Effort (lb)     303");
    ExpectOthersUntouched(44, 44);
}

// The line is still written when its field is empty: the marker must give way to the label with
// its trailing blanks up to column 33.
TEST_F(ResultReportTest, EmptyFieldsLeaveTheLabelAndItsBlanks) {
    SetDlgItemText(hDlgResults, IDC_COALSIZE, "");
    SetDlgItemText(hDlgResults, IDC_TRACTIVEEFFORT, "");
    BuildBoilerReport();
    BuildTractiveReport();
    EXPECT_STREQ(ReportLines[23], "Coal size (in)                   ");
    EXPECT_STREQ(ReportLines[44], "Nominal Tractive Effort (lb)     ");
}
