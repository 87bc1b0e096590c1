// The input lines and the header, built from the locomotive data dialog as it shows a
// locomotive, edited or not.
#include "mainres.h"
#include "mainwnd.h"
#include "programtest.h"
#include "reportlines.h"
#include "selectdl.h"
#include "selectdlg.h"
#include "win16test.h"

#include <cstring>
#include <string>

namespace {

// AtlasRecord() as the locomotive data dialog shows it, line by line.
const char *const ATLAS_INPUT_LINES[] = {
    "",
    "Gauge (in)                       56.50",
    "Number of cylinders              2",
    "Cylinder diameter (in)           19.500",
    "Piston stroke (in)               28.000",
    "Driving wheel diameter (in)      80.00",
    "Chimney choke diameter (in)      14.25",
    "Blast nozzle diameter (in)       5.125",
    "Nozzle to choke dim. (in)        36.00",
    "Adhesive weight (lb)             134400.0",
    "Working steam pressure (psig)    250.0",
    "Grate area (sq in)               4131.0",
    "Number of firetubes              120",
    "I/Dia of firetubes(in)           1.750",
    "Length of firetubes (in)         180.5",
    "No. of superheater flues         28.0",
    "I/Dia of flues (in)              5.125",
    "No. of tube passes / flue        2",
    "O/Dia of s/heater tubes (in)     1.375",
    "Firebox surface area (sq in)     23040.0",
    "Comment:      Express passenger, 1931",
};

// Only opens the dialog through its menu command. The record is chosen by the next step,
// ChooseLoco, so a test needs both steps before it builds a report.
void OpenAtlas() {
    win16test::ChooseMenuItem(hWndMain, IDM_SETDATA);
}

// As the callers do: the selected name first, then the lines.
void BuildFromDialog() {
    // BuildInputReport makes the header from szSelectedName, so the name has to be fetched first
    // or the header would carry the previous one.
    FetchSelectedName();
    BuildInputReport();
}

// Both ends are included, so last may be at most REPORT_LINE_COUNT - 1. The line number in the
// message tells which line of a long range failed.
void ExpectLinesEmpty(int first, int last) {
    for (int i = first; i <= last; ++i) {
        EXPECT_STREQ(ReportLines[i], "") << "line " << i;
    }
}

}  // namespace

class InputReportTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The report buffers are globals that outlive a test. Cleared here, text found in them
        // later comes from the test itself.
        std::memset(ReportLines, 0, sizeof ReportLines);
        std::memset(szReportHeader, 0, sizeof szReportHeader);
        WriteDataFile({AtlasRecord()});
    }
};

TEST_F(InputReportTest, ShowsEachFieldAsTheDialogShowsItUnderTheName) {
    RunProgram({
        OpenAtlas,
        [] { ChooseLoco("Atlas"); },
        [] {
            // Opening the dialog and choosing a locomotive must not fill the report; the lines
            // appear when BuildInputReport is called.
            ExpectLinesEmpty(0, REPORT_LINE_COUNT - 1);
            BuildFromDialog();
            for (int i = 0; i <= 20; ++i) {
                EXPECT_STREQ(ReportLines[i], ATLAS_INPUT_LINES[i]) << "line " << i;
            }
            ExpectLinesEmpty(21, REPORT_LINE_COUNT - 1);
            // The two line feeds belong to the header text and reach the printer with it.
            EXPECT_STREQ(szReportHeader, "Name of Locomotive :  Atlas\n\n");
        },
    });
}

TEST_F(InputReportTest, ShowsTheFieldsAsTypedNotAsSaved) {
    RunProgram({
        OpenAtlas,
        [] { ChooseLoco("Atlas"); },
        [] {
            // Emptied first so that the typed characters stand alone. The record holds 56.50 and
            // the field now shows 56.5, which tells the two sources apart.
            SetDlgItemText(hDlgLoco, IDC_GAUGE, "");
            win16test::TypeText(LocoControl(IDC_GAUGE), "56.5");
            SetDlgItemText(hDlgLoco, IDC_PRESSURE, "");
        },
        [] {
            BuildFromDialog();
            EXPECT_STREQ(ReportLines[1], "Gauge (in)                       56.5");
            // The label is padded to 33 columns and the value starts right after it: 33 + 4
            // characters of "56.5" = 37, with no blanks added at the end.
            EXPECT_EQ(std::strlen(ReportLines[1]), 37u);
            // An empty field leaves its label and the blanks up to the field's column.
            EXPECT_STREQ(ReportLines[10], "Working steam pressure (psig)    ");
        },
    });
}

TEST_F(InputReportTest, CutsLongTextsToTheirLine) {
    RunProgram({
        OpenAtlas,
        [] { ChooseLoco("Atlas"); },
        [] {
            // Fifteen digits, of which 11 are kept. The line is then 33 + 11 = 44 characters,
            // still shorter than a full line, so it is the field's own limit that cuts here and
            // not the end of the line.
            SetDlgItemText(hDlgLoco, IDC_ADHESIVEWEIGHT, "123456789012345");
            SetDlgItemText(hDlgLoco, IDC_COMMENT,
                           "Rebuilt 1947 with a larger boiler and a double chimney, 2 cyl.");
            ReportLines[21][0] = '\0';
            BuildFromDialog();
            // The first 11 characters of a numeric field.
            EXPECT_STREQ(ReportLines[9], "Adhesive weight (lb)             12345678901");
            // The comment fills its line and stops there, leaving the next line empty.
            EXPECT_STREQ(ReportLines[20], "Comment:      Rebuilt 1947 with a larger boiler a");
            // 14 characters of label and blanks and 35 of the comment make 49, which leaves the
            // last byte of the line for the terminating null.
            EXPECT_EQ(std::strlen(ReportLines[20]), REPORT_LINE_SIZE - 1u);
            ExpectLinesEmpty(21, 22);
        },
    });
}

TEST_F(InputReportTest, RebuildingKeepsTheResultLines) {
    RunProgram({
        OpenAtlas,
        [] { ChooseLoco("Atlas"); },
        [] {
            std::strcpy(ReportLines[23], "earlier result");
            std::strcpy(ReportLines[44], "earlier effort");
            BuildFromDialog();
            EXPECT_STREQ(ReportLines[23], "earlier result");
            EXPECT_STREQ(ReportLines[44], "earlier effort");
        },
    });
}

// Uses no fixture and runs no program: the test sets the globals that BuildInputReport reads by
// itself.
TEST(ReportHeaderTest, CutsANameTooLongForTheHeaderAndKeepsItsLineFeeds) {
    hDlgLocoCur = 0;  // no dialog: every field reads as empty
    std::strcpy(szSelectedName, "A name of forty-nine characters, far beyond 31 c");
    BuildInputReport();
    // The cut is made in the name, not at the end of the header: 22 characters of label, 35 of the
    // name and the 2 line feeds make 59, and the null fills the buffer.
    EXPECT_STREQ(szReportHeader, "Name of Locomotive :  A name of forty-nine characters, fa\n\n");
    EXPECT_EQ(std::strlen(szReportHeader), REPORT_HEADER_SIZE - 1u);
    // No fixture clears this global, so it is emptied here for the tests that follow.
    szSelectedName[0] = '\0';
}
