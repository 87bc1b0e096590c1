// The print job on the recording printer: where the header, the lines and the date stand on
// the pages, the page escapes, Cancel, the failures and what the user sees meanwhile.
#include "printjob.h"
#include "casename.h"
#include "germanlocale.h"
#include "mainwnd.h"
#include "printjobtest.h"
#include "reportlines.h"

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::string>;

// Appends the parts in order, so that an expected print-out can be written page by page. A braced
// row such as {DateRow(22)} becomes a part of one row.
Rows Join(std::initializer_list<Rows> parts) {
    Rows rows;
    for (const Rows &part : parts) {
        rows.insert(rows.end(), part.begin(), part.end());
    }
    return rows;
}

// These vectors are built at program start in the order they are defined. PAGE_CASES copies from
// them, so they have to stand above it.
const Rows NEW_FRAME = {"NEW_FRAME"};
// Begins with NEW_FRAME because the page that holds the date is sent by a page escape of its own
// before the document is ended.
const Rows END_OF_JOB = {"NEW_FRAME", "END_DOC", "DELETE_DC"};
const Rows DELETE_DC = {"DELETE_DC"};

// SetCursor returns the cursor it replaces, so the current one is read by swapping it out and
// putting it back at once.
HCURSOR CurrentCursor() {
    const HCURSOR hCursor = SetCursor(0);
    SetCursor(hCursor);
    return hCursor;
}

// nFirst and nLast are both printed. The slots are the lines that fit on one page, counted from 1.
struct PageCase {
    const char *name;
    INT16 nFirst;
    INT16 nLast;
    int slots;
    int emptyLine;  // a line that holds nothing, 0 for none
    Rows printed;
};

using test_case::PrintTo;

const PageCase PAGE_CASES[] = {
    // Line 21 is empty, as in the report: its slot stays blank and the date takes slot 22.
    {"InputDataOnOnePage", 1, 21, 60, 21,
     Join({StartRows(), LineRows(1, 20, 1), {DateRow(22)}, END_OF_JOB})},
    {"ResultsOnTwoPages", 1, 45, 40, 0,
     Join({StartRows(),
           LineRows(1, 40, 1),
           NEW_FRAME,
           LineRows(41, 45, 1),
           {DateRow(6)},
           END_OF_JOB})},
    {"FullPageLeavesTheDateAlone", 1, 40, 40, 0,
     Join({StartRows(), LineRows(1, 40, 1), NEW_FRAME, {DateRow(1)}, END_OF_JOB})},
    {"TwoFullPages", 1, 40, 20, 0,
     Join({StartRows(),
           LineRows(1, 20, 1),
           NEW_FRAME,
           LineRows(21, 40, 1),
           NEW_FRAME,
           {DateRow(1)},
           END_OF_JOB})},
    {"RangeFromTheMiddle", 30, 33, 60, 0,
     Join({StartRows(), LineRows(30, 33, 1), {DateRow(5)}, END_OF_JOB})},
    {"FirstAfterLast", 5, 4, 60, 0, Join({StartRows(), {DateRow(1)}, END_OF_JOB})},
};

class PageGeometryTest : public PrintJobTest, public testing::WithParamInterface<PageCase> {};

}  // namespace

TEST_P(PageGeometryTest, PrintsEachItemInItsSlot) {
    const PageCase &page = GetParam();
    ReportLines[page.emptyLine][0] = '\0';
    win16test::UseRecordingPrinter(PageOfSlots(page.slots));
    // The last line comes before the first in the argument list. Both are INT16, so the compiler
    // would not notice a swap.
    EXPECT_EQ(PrintReport(hWndOwner, page.nLast, page.nFirst), TRUE);
    EXPECT_EQ(PrintedRows(), page.printed);
    EXPECT_TRUE(win16test::MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Pages, PageGeometryTest, testing::ValuesIn(PAGE_CASES), CaseName());

struct CancelCase {
    const char *name;
    Step cancel;
};

// The steps read hDlgAbort when they run, not when this table is built, as the dialog does not
// exist yet at that time. Enter works because the dialog gives the focus to its Cancel button. The
// last case posts command 0 to show that IDCANCEL is not the only command that cancels.
const CancelCase CANCEL_CASES[] = {
    {"ClickOnCancel", [] { win16test::Click(GetDlgItem(hDlgAbort, IDCANCEL)); }},
    {"EnterOnTheFocusedButton", [] { win16test::PressKey(VK_RETURN); }},
    {"Escape", [] { win16test::PressKey(VK_ESCAPE); }},
    {"CloseBox", [] { win16test::CloseWindowByUser(hDlgAbort); }},
    {"AnyOtherCommand", [] { PostMessage(hDlgAbort, WM_COMMAND, 0, 0); }},
};

class CancelTest : public PrintJobTest, public testing::WithParamInterface<CancelCase> {};

// The user cancels while the first of two pages is sent: that page's NEWFRAME is the last
// page escape, the date is still drawn, and the document is never ended.
TEST_P(CancelTest, StopsTheJobAtTheEndOfThePage) {
    win16test::UseRecordingPrinter(PageOfSlots(40));
    // Queued before PrintReport, which does not return until the job is over. The step runs while
    // the job waits in its abort procedure.
    RunInJob(GetParam().cancel);
    // A cancelled job still returns TRUE; 0 is kept for a job that could not start. What tells the
    // caller about the cancellation is bPrintCancelled.
    EXPECT_EQ(PrintReport(hWndOwner, RESULTS_REPORT_LAST_LINE, REPORT_FIRST_LINE), TRUE);
    EXPECT_TRUE(bPrintCancelled);
    EXPECT_EQ(PrintedRows(),
              Join({StartRows(), LineRows(1, 40, 1), NEW_FRAME, {DateRow(1)}, DELETE_DC}));
}

INSTANTIATE_TEST_SUITE_P(Actions, CancelTest, testing::ValuesIn(CANCEL_CASES), CaseName());

TEST_F(PrintJobTest, AFailedPageEndsTheJobWithoutEndingTheDocument) {
    win16test::RecordingPrinterSetup setup = PageOfSlots(40);
    // The first NEWFRAME fails, so the second page is not begun. The rows are the same as after a
    // cancel: the date is drawn at slot 1, then the DC is deleted without END_DOC.
    setup.newFrameResult = SP_OUTOFDISK;
    win16test::UseRecordingPrinter(setup);
    EXPECT_EQ(PrintReport(hWndOwner, RESULTS_REPORT_LAST_LINE, REPORT_FIRST_LINE), TRUE);
    EXPECT_EQ(PrintedRows(),
              Join({StartRows(), LineRows(1, 40, 1), NEW_FRAME, {DateRow(1)}, DELETE_DC}));
    EXPECT_TRUE(win16test::MessageBoxes().empty());
}

TEST_F(PrintJobTest, WhileItRunsTheOwnerWaitsBehindTheAbortDialog) {
    // A cursor other than the wait cursor, so that the check at the end proves it was put back.
    const HCURSOR hCursorBefore = LoadCursor(0, IDC_IBEAM);
    SetCursor(hCursorBefore);
    HWND hDlgSeen = 0;
    RunInJob([this, &hDlgSeen] {
        // Kept for the checks after the job, which ask whether this very window is gone.
        hDlgSeen = hDlgAbort;
        EXPECT_FALSE(IsWindowEnabled(hWndOwner));
        EXPECT_TRUE(win16test::IsWindowVisible(hDlgAbort));
        EXPECT_EQ(win16test::WindowText(hDlgAbort), "PrntFile");
        EXPECT_EQ(GetFocus(), GetDlgItem(hDlgAbort, IDCANCEL));
        EXPECT_EQ(win16test::WindowText(GetFocus()), "Cancel");
        EXPECT_EQ(CurrentCursor(), LoadCursor(0, IDC_WAIT));
    });
    PrintReport(hWndOwner, INPUT_REPORT_LAST_LINE, REPORT_FIRST_LINE);
    // If the step never ran, none of its checks were made, and IsWindow on a null handle would
    // pass below without proving anything.
    ASSERT_NE(hDlgSeen, nullptr) << "the job never waited in its abort procedure";
    EXPECT_FALSE(IsWindow(hDlgSeen));
    EXPECT_TRUE(IsWindowEnabled(hWndOwner));
    EXPECT_EQ(CurrentCursor(), hCursorBefore);
}

TEST_F(PrintJobTest, ALineHeightOfNothingStillPrintsOneLineAPage) {
    win16test::RecordingPrinterSetup setup = PageOfSlots(60);
    // Height and leading of 0 would make a line height of 0, by which no page can be divided. The
    // expected rows show it taken as 1 dot: slot 1 lies at 1 + 50 = 51 and the date at 1 + 60 =
    // 61. The page of 2 dots holds one line, so two lines fill two pages and the date goes to a
    // third.
    setup.charHeight = 0;
    setup.externalLeading = 0;
    setup.pageHeight = 2;
    win16test::UseRecordingPrinter(setup);
    EXPECT_EQ(PrintReport(hWndOwner, 2, 1), TRUE);
    EXPECT_EQ(PrintedRows(), Join({StartRows(),
                                   {"TEXT 300,51 line 1"},
                                   NEW_FRAME,
                                   {"TEXT 300,51 line 2"},
                                   NEW_FRAME,
                                   {"TEXT 600,61 07 March 2026"},
                                   END_OF_JOB}));
}

// The date of the 7th of March in a locale whose month names are not English.
TEST_F(PrintJobTest, PrintsTheDateInEnglishWhateverTheLocale) {
    GermanLocale german;
    // The process id in the folder's name keeps test processes that run at the same time apart.
    ASSERT_TRUE(german.Build(std::filesystem::temp_directory_path() /
                             ("korvel-locale-" + std::to_string(getpid()))))
        << "the de_DE locale cannot be built";
    // Had the locale not been set, the date would come out in English anyway and the test would
    // prove nothing.
    ASSERT_NE(std::setlocale(LC_TIME, GermanLocale::NAME), nullptr);
    PrintReport(hWndOwner, 0, 1);
    // The locale belongs to the whole process, so it is put back before the checks and the tests
    // that follow.
    std::setlocale(LC_TIME, "C");
    EXPECT_EQ(PrintedRows(), Join({StartRows(), {DateRow(1)}, END_OF_JOB}));
}

// A job that fails before it prints a page: what causes it, which boxes the user sees and what the
// printer recorded.
struct FailureCase {
    const char *name;
    const char *device;  // the profile's "Device" entry; nullptr: none
    INT16 startDocResult;
    const char *text;  // of the job's box; nullptr: none
    Rows printed;
    const char *told = nullptr;  // a part of the printer's box before it, which says why
};

// Starts with a blank because more text stands before it in the box; the test searches for this
// part instead of comparing the whole.
constexpr char NO_DRIVER[] =
    " names no printer driver: its [windows] section needs an entry Device=device,driver,port.";

// Where no DC was opened nothing is recorded, not even DELETE_DC. Once STARTDOC was tried, the DC
// has to be deleted. A result of 0 counts as a failure like the negative ones. Clearing
// SP_NOTREPORTED in SP_ERROR leaves a negative value that says the user was already told, so the
// job stays silent. The entry that is too long has one box, the job's own.
const FailureCase FAILURE_CASES[] = {
    {"NoDeviceEntry", nullptr, 1, "Cannot print (printerDC)", {}, NO_DRIVER},
    {"EmptyDeviceEntry", "", 1, "Cannot print (printerDC)", {}, NO_DRIVER},
    {"UnknownDriver", "Recorder,NOSUCH,LPT1:", 1, "Cannot print (printerDC)", {},
     "There is no printer driver NOSUCH: the Device entry of the profile names PDF or CUPS "
     "after its first comma."},
    {"NoDriver", "Recorder", 1, "Cannot print (printerDC)", {}, NO_DRIVER},
    {"PdfWithoutAFile", "Report,PDF", 1, "Cannot print (printerDC)", {},
     "The PDF driver was given no file to write"},
    {"PdfPortOfAFolder", "Report, PDF, /tmp/", 1, "Cannot print (printerDC)", {},
     "The port /tmp/ names a folder, not a file for the PDF driver."},
    {"DeviceEntryTooLong",
     "Recorder,RECORD,LPT1:,a port of more characters than the job takes, cut it names another",
     1,
     "Cannot print: the Device entry of the profile is longer than 79 characters.",
     {}},
    {"StartRefused",
     "Recorder,RECORD,LPT1:",
     0,
     "Unable to start print job",
     {"START_DOC PrntFile text", "DELETE_DC"}},
    {"StartFailed",
     "Recorder,RECORD,LPT1:",
     SP_ERROR,
     "Unable to start print job",
     {"START_DOC PrntFile text", "DELETE_DC"}},
    // The printer told the user why in a box of its own: the job adds none.
    {"StartFailedAndTold",
     "Recorder,RECORD,LPT1:",
     SP_ERROR & ~SP_NOTREPORTED,
     nullptr,
     {"START_DOC PrntFile text", "DELETE_DC"}},
};

class PrintFailureTest : public PrintJobTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(PrintFailureTest, TellsTheUserAndReleasesWhatItTook) {
    const FailureCase &failure = GetParam();
    WriteDeviceEntry(failure.device);
    win16test::RecordingPrinterSetup setup = PageOfSlots(60);
    setup.startDocResult = failure.startDocResult;
    win16test::UseRecordingPrinter(setup);
    const HCURSOR hCursorBefore = LoadCursor(0, IDC_ARROW);
    SetCursor(hCursorBefore);
    EXPECT_EQ(PrintReport(hWndOwner, INPUT_REPORT_LAST_LINE, REPORT_FIRST_LINE), 0);
    if (failure.text == nullptr) {
        EXPECT_TRUE(win16test::MessageBoxes().empty());
    } else {
        // The printer's box, if there is one, comes first, so this number is also the index of the
        // job's box: 1 for UnknownDriver, which shows two boxes, and 0 for StartRefused, which
        // shows one.
        const size_t told = failure.told != nullptr ? 1 : 0;
        ASSERT_EQ(win16test::MessageBoxes().size(), 1 + told);
        if (told != 0) {
            const win16test::MessageBoxCall &why = win16test::MessageBoxes()[0];
            EXPECT_NE(why.text.find(failure.told), std::string::npos) << why.text;
            EXPECT_EQ(why.type, MB_OK | MB_ICONSTOP);
        }
        const win16test::MessageBoxCall &box = win16test::MessageBoxes()[told];
        EXPECT_EQ(box.owner, hWndOwner);
        EXPECT_EQ(box.text, failure.text);
        EXPECT_EQ(box.caption, "");
        EXPECT_EQ(box.type, MB_OK | MB_ICONSTOP);
    }
    EXPECT_EQ(PrintedRows(), failure.printed);
    // Each way out has to undo what the job changed: the cursor, the disabled owner and the global
    // DC. A handle left in hPrinterDC would also make the fixture believe that a job still runs.
    EXPECT_EQ(CurrentCursor(), hCursorBefore);
    EXPECT_TRUE(IsWindowEnabled(hWndOwner));
    EXPECT_EQ(hPrinterDC, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Failures, PrintFailureTest, testing::ValuesIn(FAILURE_CASES), CaseName());

// A profile larger than any profile is not read: the box says so, not only that nothing prints.
TEST_F(PrintJobTest, AProfileOfMoreThan1MiBIsToldAsTooLarge) {
    {
        // The inner block closes the stream, so the whole profile is on disk before the job reads
        // it.
        std::ofstream profile(std::getenv("KORVEL_PROFILE"), std::ios::binary | std::ios::trunc);
        // The entry itself is valid, so nothing but the size can make the job fail: 39 bytes of
        // section and entry and 1,048,576 semicolons are 39 bytes more than 1 MiB.
        profile << "[windows]\nDevice=Recorder,RECORD,LPT1:\n" << std::string(1 << 20, ';');
        ASSERT_TRUE(profile.good());
    }
    win16test::UseRecordingPrinter(PageOfSlots(60));
    EXPECT_EQ(PrintReport(hWndOwner, INPUT_REPORT_LAST_LINE, REPORT_FIRST_LINE), 0);
    ASSERT_EQ(win16test::MessageBoxes().size(), 2u);
    EXPECT_NE(win16test::MessageBoxes()[0].text.find(
                  " cannot be read: it is larger than 1 MiB, more than any profile holds."),
              std::string::npos)
        << win16test::MessageBoxes()[0].text;
    EXPECT_EQ(win16test::MessageBoxes()[1].text, "Cannot print (printerDC)");
}

// Resources without the abort dialog's template.
const RESOURCEMODULE NO_DIALOGS = {nullptr, 0, nullptr, 0, nullptr, 0};

TEST_F(PrintJobTest, WithoutAnAbortDialogTheDocumentIsAbandonedAndReleased) {
    // Swapped after SetUp has made the owner window, so what fails is the job's own dialog. The
    // next test's SetUp makes a new instance with the full resources.
    hInst = win16test::MakeInstance(&NO_DIALOGS);
    const HCURSOR hCursorBefore = LoadCursor(0, IDC_ARROW);
    SetCursor(hCursorBefore);
    EXPECT_EQ(PrintReport(hWndOwner, INPUT_REPORT_LAST_LINE, REPORT_FIRST_LINE), 0);
    ASSERT_EQ(win16test::MessageBoxes().size(), 1u);
    EXPECT_EQ(win16test::MessageBoxes()[0].text, "NULL Abort window handle");
    EXPECT_EQ(win16test::MessageBoxes()[0].type, MB_OK | MB_ICONSTOP);
    // The document was started before the dialog was created, so it has to be abandoned with
    // ABORT_DOC and not ended, as END_DOC would finish it.
    EXPECT_EQ(PrintedRows(), Rows({"START_DOC PrntFile text", "ABORT_DOC", "DELETE_DC"}));
    EXPECT_EQ(CurrentCursor(), hCursorBefore);
    EXPECT_TRUE(IsWindowEnabled(hWndOwner));
}
