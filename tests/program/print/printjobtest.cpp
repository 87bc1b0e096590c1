// The print job fixture: profile, owner window, report lines, fixed clock and printed rows.
#include "printjobtest.h"

#include "mainwnd.h"
#include "printjob.h"
#include "reportlines.h"
#include "resourcemodule.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>

namespace {

// Bounds the wait, so that a job that never comes or never ends fails the test instead of keeping
// it idle forever.
constexpr int STEP_WAIT_LIMIT = 10000;  // idle rounds a step waits for its moment

LRESULT OWNERWNDPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hWnd, message, wParam, lParam);
}

// The job's global DC serves as the sign that it runs, which holds as long as the job sets it back
// to 0 on each way out.
bool JobRuns() {
    return hPrinterDC != 0;
}

// A handle may remain in hDlgAbort after its window is gone, hence the check with IsWindow.
bool AbortDialogShown() {
    return JobRuns() && hDlgAbort != 0 && IsWindow(hDlgAbort);
}

struct PendingStep {
    Step step;
    bool inJob;
};

// Built at its first use. Steps leave from the front in the order they were added.
std::deque<PendingStep> &PendingSteps() {
    static std::deque<PendingStep> steps;
    return steps;
}

// Declared ahead because the two functions call each other: a step that is not yet due queues
// itself again.
void QueueNextStep(int waited);

// Runs the first pending step if its moment has come, else waits one more idle round.
void RunPendingStep(int waited) {
    PendingStep &next = PendingSteps().front();
    // A step for a running job waits for the abort dialog, not just for the DC, because it may
    // click or inspect that dialog. The others wait until the DC is gone.
    const bool due = next.inJob ? AbortDialogShown() : !JobRuns();
    if (!due) {
        if (waited >= STEP_WAIT_LIMIT) {
            ADD_FAILURE() << (next.inJob ? "no print job came" : "the print job did not end");
            // The later steps build on this one, so they are dropped with it.
            PendingSteps().clear();
            return;
        }
        QueueNextStep(waited + 1);
        return;
    }
    // next refers to the entry in the queue, which pop_front destroys. The step is therefore moved
    // out before it is taken off and run.
    const Step step = std::move(next.step);
    PendingSteps().pop_front();
    step();
    if (!PendingSteps().empty()) {
        // The count starts again at 0, so each step has the full limit for its own wait.
        QueueNextStep(0);
    }
}

void QueueNextStep(int waited) {
    // waited is captured by value, as the call comes after this function has returned.
    win16test::RunWhenIdle([waited] { RunPendingStep(waited); });
}

void AddPendingStep(Step step, bool inJob) {
    PendingSteps().push_back({std::move(step), inJob});
    // Only a step that enters an empty queue is handed to the idle queue here. RunPendingStep
    // brings up the later ones in turn.
    if (PendingSteps().size() == 1) {
        QueueNextStep(0);
    }
}

const char *KindName(win16test::PrintedItem::Kind kind) {
    switch (kind) {
        case win16test::PrintedItem::START_DOC:
            return "START_DOC";
        case win16test::PrintedItem::TEXT:
            return "TEXT";
        case win16test::PrintedItem::NEW_FRAME:
            return "NEW_FRAME";
        case win16test::PrintedItem::END_DOC:
            return "END_DOC";
        case win16test::PrintedItem::ABORT_DOC:
            return "ABORT_DOC";
        case win16test::PrintedItem::DELETE_DC:
            return "DELETE_DC";
        case win16test::PrintedItem::LINES:
            return "LINES";
        case win16test::PrintedItem::BOX:
            return "BOX";
    }
    return "?";
}

// Recorded and expected rows both get their format here, so they can be compared as plain strings.
std::string TextRow(int x, int y, const std::string &text) {
    return "TEXT " + std::to_string(x) + "," + std::to_string(y) + " " + text;
}

}  // namespace

std::time_t SeventhOfMarch(void) {
    struct tm date = {};
    // tm counts years from 1900 and months from 0, so 2 is March. A tm_isdst of -1 lets mktime
    // find out whether summer time applies.
    date.tm_year = 2026 - 1900;
    date.tm_mon = 2;
    date.tm_mday = 7;
    date.tm_hour = 12;
    date.tm_isdst = -1;
    return std::mktime(&date);
}

win16test::RecordingPrinterSetup PageOfSlots(int slots) {
    win16test::RecordingPrinterSetup setup;
    setup.charHeight = 45;
    setup.externalLeading = 5;
    // The job keeps one line height of the page free. For 60 slots the height is 61 * 50 + 49 =
    // 3099 dots: 61 whole lines, of which 60 are used, and a rest one dot short of another. INT16
    // holds this up to 653 slots.
    setup.pageHeight = static_cast<INT16>((slots + 1) * LINE_HEIGHT + LINE_HEIGHT - 1);
    return setup;
}

void WriteDeviceEntry(const char *device) {
    // The old profile is replaced as a whole. KORVEL_PROFILE has to be set before this is called.
    std::ofstream profile(std::getenv("KORVEL_PROFILE"), std::ios::binary | std::ios::trunc);
    if (device != nullptr) {
        profile << "[windows]\nDevice=" << device << "\n";
    } else {
        // The profile exists and can be read, so what the job misses is the entry and not the
        // file.
        profile << "[colors]\nWindow=255 255 255\n";
    }
    ASSERT_TRUE(profile.good());
}

std::vector<std::string> PrintedRows() {
    std::vector<std::string> rows;
    for (const win16test::PrintedItem &item : win16test::RecordedPrinterItems()) {
        if (item.kind == win16test::PrintedItem::TEXT) {
            // A blank line still uses its slot, which shows as a gap between the y values of its
            // neighbours.
            if (!item.text.empty()) {
                rows.push_back(TextRow(item.x, item.y, item.text));
            }
        } else if (item.kind == win16test::PrintedItem::START_DOC) {
            rows.push_back(std::string("START_DOC ") + item.text);
        } else {
            rows.emplace_back(KindName(item.kind));
        }
    }
    return rows;
}

std::vector<std::string> StartRows() {
    return {"START_DOC PrntFile text", TextRow(400, 30, "Name of Locomotive :  Atlas\n\n")};
}

// Slot and line advance together: LineRows(41, 45, 1) gives y 100 to 300 in steps of 50. If first
// is after last, there are no rows.
std::vector<std::string> LineRows(int first, int last, int slot) {
    std::vector<std::string> rows;
    for (int line = first; line <= last; ++line, ++slot) {
        rows.push_back(TextRow(300, slot * LINE_HEIGHT + 50, "line " + std::to_string(line)));
    }
    return rows;
}

std::string DateRow(int slot) {
    // Ten dots lower than a line in the same slot: slot 22 gives y 22 * 50 + 60 = 1160.
    return TextRow(600, slot * LINE_HEIGHT + 60, "07 March 2026");
}

void RunInJob(Step step) {
    AddPendingStep(std::move(step), true);
}

void RunAfterJob(Step step) {
    AddPendingStep(std::move(step), false);
}

void PrintJobTest::SetUp() {
    hInst = win16test::MakeInstance(&korvelResources);
    WNDCLASS wc = {};
    wc.lpfnWndProc = OWNERWNDPROC;
    wc.hInstance = hInst;
    wc.lpszClassName = "PRINTOWNER";
    ASSERT_TRUE(RegisterClass(&wc));
    hWndOwner = CreateWindow("PRINTOWNER", "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0,
                             hInst, nullptr);
    ASSERT_NE(hWndOwner, nullptr);
    ShowWindow(hWndOwner, SW_SHOWNORMAL);

    WriteDeviceEntry("Recorder,RECORD,LPT1:");
    win16test::UseRecordingPrinter(PageOfSlots(60));
    // Saved before it is replaced, for TearDown to put back.
    pfnClockSaved = pfnReportClock;
    pfnReportClock = SeventhOfMarch;
    for (int line = 1; line < REPORT_LINE_COUNT; ++line) {
        std::snprintf(ReportLines[line], REPORT_LINE_SIZE, "line %d", line);
    }
    std::strcpy(szReportHeader, "Name of Locomotive :  Atlas\n\n");
    // Comes last, so that the tests count only the boxes shown after the set-up.
    win16test::ClearMessageBoxes();
}

void PrintJobTest::TearDown() {
    // A test that stopped early may leave steps behind, which would otherwise run in the next
    // test.
    PendingSteps().clear();
    std::memset(ReportLines, 0, sizeof ReportLines);
    std::memset(szReportHeader, 0, sizeof szReportHeader);
    pfnReportClock = pfnClockSaved;
}
