// "Input Data" and " ..and Results" in runs of the whole program, on the recording printer.
#include "mainres.h"
#include "mainwnd.h"
#include "printjob.h"
#include "printjobtest.h"
#include "programtest.h"
#include "reportlines.h"
#include "resourcemodule.h"
#include "selectdl.h"
#include "tractdl.h"
#include "tractdlg.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The same place as in LineRows, but with a text given by the caller, since these reports hold
// real data.
std::string SlotRow(int slot, const char *text) {
    return "TEXT 300," + std::to_string(slot * LINE_HEIGHT + 50) + " " + text;
}

void ChooseCommand(UINT id) {
    // ChooseMenuItem returns false for a greyed command, so a step that relies on the command
    // fails here and names its id.
    EXPECT_TRUE(win16test::ChooseMenuItem(hWndMain, id)) << id;
}

// Ends the run of the program. It stands at the end of each test's last step, as RunQueuedSteps
// would not return otherwise.
void CloseMainWindow() {
    win16test::CloseWindowByUser(hWndMain);
}

}  // namespace

class PrintMenuTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // These replace what the print job's own fixture would set up, because this class derives
        // from ProgramTest: the profile entry, the recording printer and the fixed clock.
        WriteDeviceEntry("Recorder,RECORD,LPT1:");
        win16test::UseRecordingPrinter(PageOfSlots(60));
        pfnClockSaved = pfnReportClock;
        pfnReportClock = SeventhOfMarch;
        LocoRecord comet = AtlasRecord();
        std::strcpy(comet.szName, "Comet");
        // The gauge differs from Atlas's 56.50 too, so the first printed line shows whose data it
        // holds.
        comet.dGauge = 42;
        comet.dDrivingWheelDia = 2 * comet.dDrivingWheelDia;  // a tractive effort of its own
        WriteDataFile({AtlasRecord(), comet});
    }
    void TearDown() override {
        pfnReportClock = pfnClockSaved;
        ProgramTest::TearDown();
    }

    // Runs the program through steps queued with RunInJob and RunAfterJob.
    int RunQueuedSteps() { return win16test::RunWinMain(&korvelResources, WinMain); }

private:
    std::time_t (*pfnClockSaved)(void) = nullptr;
};

TEST_F(PrintMenuTest, InputDataPrintsTheLocomotiveOnScreen) {
    // The steps are only queued here and begin with RunQueuedSteps at the end of the test. Each
    // waits until no job runs, so the checks after printing see a finished job.
    RunAfterJob([] { ChooseCommand(IDM_SETDATA); });
    RunAfterJob([] { ChooseLoco("Atlas"); });
    RunAfterJob([] {
        SetDlgItemText(hDlgLoco, IDC_GAUGE, "56.5");  // typed, not saved
        ChooseCommand(IDM_PRINTINPUT);
    });
    RunInJob([] {
        // The job disables its owner, the main window. The locomotive dialog is not disabled with
        // it.
        EXPECT_FALSE(IsWindowEnabled(hWndMain));
        EXPECT_TRUE(IsWindowEnabled(hDlgLoco));
    });
    RunAfterJob([] {
        const std::vector<std::string> rows = PrintedRows();
        ASSERT_EQ(rows.size(), 2u + 20u + 4u);
        EXPECT_EQ(rows[1], "TEXT 400,30 Name of Locomotive :  Atlas\n\n");
        EXPECT_EQ(rows[2], SlotRow(1, "Gauge (in)                       56.5"));
        for (int line = 1; line <= 20; ++line) {
            EXPECT_EQ(rows[1 + line], SlotRow(line, ReportLines[line]));
        }
        EXPECT_EQ(rows[22], DateRow(22));
        EXPECT_EQ(rows.back(), "DELETE_DC");
        EXPECT_TRUE(IsWindowEnabled(hWndMain));
        CloseMainWindow();
    });
    EXPECT_EQ(RunQueuedSteps(), 0);
}

// A tractive effort calculated in its dialog, which is then ended as a user ends it.
void CalculateTractiveEffort() {
    // Three steps, because each one acts on what the step before it has opened or calculated.
    RunAfterJob([] { ChooseCommand(IDM_TRACTIVE); });
    RunAfterJob([] { win16test::Click(GetDlgItem(hDlgTract, IDC_CALCTRACTIVE)); });
    RunAfterJob([] { win16test::PressKey(VK_ESCAPE); });
}

TEST_F(PrintMenuTest, ResultsArePrintedOnlyWithTheLocomotiveTheyWereCalculatedFor) {
    // Static, so that the steps can share it without capturing it.
    static std::string atlasResult;
    RunAfterJob([] { ChooseCommand(IDM_SETDATA); });
    RunAfterJob([] { ChooseLoco("Atlas"); });
    CalculateTractiveEffort();
    RunAfterJob([] {
        atlasResult = ReportLines[44];
        EXPECT_TRUE(IsCommandEnabled(IDM_PRINTRESULTS));
        ChooseLoco("Comet");
    });
    RunAfterJob([] {
        // Atlas's result is gone with it, and nothing of Comet's has come yet.
        EXPECT_FALSE(IsCommandEnabled(IDM_PRINTRESULTS));
        // Called directly, because ChooseCommand would report the refusal expected here as a
        // failure.
        EXPECT_FALSE(win16test::ChooseMenuItem(hWndMain, IDM_PRINTRESULTS)) << "greyed";
        EXPECT_STREQ(ReportLines[44], "");
    });
    CalculateTractiveEffort();
    RunAfterJob([] {
        win16test::UseRecordingPrinter(PageOfSlots(60));
        ChooseCommand(IDM_PRINTRESULTS);
    });
    RunAfterJob([] {
        const std::vector<std::string> rows = PrintedRows();
        ASSERT_EQ(rows.size(), 2u + 20u + 1u + 4u);
        EXPECT_EQ(rows[1], "TEXT 400,30 Name of Locomotive :  Comet\n\n");
        EXPECT_EQ(rows[2], SlotRow(1, "Gauge (in)                       42.00"));
        // No boiler results: Atlas's went with it and Comet's were not calculated.
        EXPECT_EQ(rows[22], SlotRow(44, ReportLines[44]));
        // Proves that the effort was calculated anew for Comet and not left over from Atlas.
        EXPECT_NE(ReportLines[44], atlasResult);
        EXPECT_EQ(rows[23], DateRow(46));
        CloseMainWindow();
    });
    EXPECT_EQ(RunQueuedSteps(), 0);
}

TEST_F(PrintMenuTest, CancelStopsTheJobAndGivesTheMainWindowBack) {
    // With 10 slots the 21 lines would need three pages, so the job still has work left when it is
    // cancelled on the first.
    win16test::UseRecordingPrinter(PageOfSlots(10));
    RunAfterJob([] { ChooseCommand(IDM_SETDATA); });
    RunAfterJob([] { ChooseLoco("Atlas"); });
    RunAfterJob([] { ChooseCommand(IDM_PRINTINPUT); });
    RunInJob([] { win16test::Click(GetDlgItem(hDlgAbort, IDCANCEL)); });
    RunAfterJob([] {
        const std::vector<std::string> rows = PrintedRows();
        // START_DOC and the header, ten lines, then NEW_FRAME, the date and DELETE_DC. The missing
        // END_DOC shows that the document was not completed.
        ASSERT_EQ(rows.size(), 2u + 10u + 3u);
        EXPECT_EQ(rows[12], "NEW_FRAME");
        EXPECT_EQ(rows[13], DateRow(1));
        EXPECT_EQ(rows[14], "DELETE_DC");
        // After a cancel the program has to be usable again: the main window is enabled and the
        // locomotive dialog is still open.
        EXPECT_TRUE(IsWindowEnabled(hWndMain));
        EXPECT_TRUE(IsLocoDialogOpen());
        CloseMainWindow();
    });
    EXPECT_EQ(RunQueuedSteps(), 0);
}
