// "&Set data ...": one locomotive data dialog at a time, and the report lines it empties each
// time it is created.
#include "mainres.h"
#include "mainwnd.h"
#include "programtest.h"
#include "reportlines.h"
#include "selectdl.h"
#include "win16test.h"

#include <cstring>

namespace {

constexpr char STALE_HEADER[] = "Name of Locomotive :  Comet\n\n";

void FillReport(const char *text) {
    for (char *line : ReportLines) {
        std::strcpy(line, text);
    }
}

void ExpectReportLinesEmpty() {
    for (int i = 0; i < REPORT_LINE_COUNT; ++i) {
        EXPECT_STREQ(ReportLines[i], "") << "line " << i;
    }
}

bool HasFocusWithin(HWND hDlg) {
    const HWND hFocus = GetFocus();
    return hFocus == hDlg || (hFocus != 0 && GetParent(hFocus) == hDlg);
}

}  // namespace

using SetDataTest = ProgramTest;

TEST_F(SetDataTest, OnAnOpenDialogOnlyFocusesIt) {
    WriteDataFile({AtlasRecord()});
    HWND hFirst = 0;
    RunProgram({
        [] { win16test::ChooseMenuItem(hWndMain, IDM_SETDATA); },
        [&hFirst] {
            hFirst = hDlgLoco;
            ASSERT_TRUE(IsLocoDialogOpen());
            ChooseLoco("Atlas");
        },
        [] {
            win16test::TypeText(LocoControl(IDC_SPARE111), "typed");
            FillReport("kept");
        },
        [] { SetFocus(hWndMain); },
        [] {
            ASSERT_FALSE(HasFocusWithin(hDlgLoco));
            win16test::ChooseMenuItem(hWndMain, IDM_SETDATA);
        },
        [&hFirst] {
            EXPECT_EQ(hDlgLoco, hFirst);
            EXPECT_TRUE(HasFocusWithin(hDlgLoco));
            EXPECT_EQ(LocoFieldText(IDC_SPARE111), "typed");
            EXPECT_EQ(LocoListIndexOf("Atlas"), 0);
            EXPECT_EQ(SendDlgItemMessage(hDlgLoco, IDC_LOCOLIST, CB_GETCOUNT, 0, 0), 1);
            EXPECT_EQ(SendDlgItemMessage(hDlgLoco, IDC_LOCOLIST, CB_GETCURSEL, 0, 0), 0);
            EXPECT_STREQ(ReportLines[1], "kept") << "a focused dialog is not initialised again";
            EXPECT_TRUE(IsCommandEnabled(IDM_BOILER));
        },
    });
}

TEST_F(SetDataTest, EachNewDialogEmptiesTheReportLinesButNotTheHeader) {
    FillReport("Gauge (in)                       56.50");
    std::strcpy(szReportHeader, STALE_HEADER);
    RunProgram({
        [] { win16test::ChooseMenuItem(hWndMain, IDM_SETDATA); },
        [] {
            ExpectReportLinesEmpty();
            EXPECT_STREQ(szReportHeader, STALE_HEADER);
            FillReport("Coal size (in)                   1.5");
            win16test::PressKey(VK_ESCAPE);
        },
        [] {
            ASSERT_FALSE(IsLocoDialogOpen());
            EXPECT_STREQ(ReportLines[23], "Coal size (in)                   1.5")
                << "closing the dialog keeps the lines";
            win16test::ChooseMenuItem(hWndMain, IDM_SETDATA);
        },
        [] {
            ASSERT_TRUE(IsLocoDialogOpen());
            ExpectReportLinesEmpty();
            EXPECT_STREQ(szReportHeader, STALE_HEADER);
        },
    });
}
