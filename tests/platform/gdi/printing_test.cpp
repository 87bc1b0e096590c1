// Printer contexts and their escapes, on the recording printer of the test mode.
#include "win16.h"
#include "win16test.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using win16test::PrintedItem;

// The abort procedure of the tests: counts its calls and answers what the test set.
struct AbortState {
    // One entry for each call, in order, so a test can check both how often the procedure ran and
    // for which context.
    std::vector<HDC> calls;
    BOOL answer = TRUE;
    // Called after the call is recorded and before the answer is read, so it can also change the
    // answer of the same call. Left empty, it is skipped.
    std::function<void(HDC)> during;  // runs inside the call
};
// Global because the procedure is a plain function and gets nothing but the context and a code.
// The fixture replaces it whole before and after each test, so neither an answer nor a callback
// carries over.
AbortState abortState;

BOOL TESTABORTPROC(HDC hdc, INT16) {
    abortState.calls.push_back(hdc);
    if (abortState.during) {
        abortState.during(hdc);
    }
    return abortState.answer;
}

class PrintingTest : public testing::Test {
protected:
    void SetUp() override {
        abortState = AbortState();
        // Width, height, resolution and font sizes all differ, so a value read from the wrong
        // field shows up in the expectations.
        win16test::RecordingPrinterSetup setup;
        setup.pageWidth = 1000;
        setup.pageHeight = 1200;
        setup.dotsPerInch = 150;
        setup.charHeight = 40;
        setup.externalLeading = 4;
        setup.aveCharWidth = 20;
        win16test::UseRecordingPrinter(setup);
    }
    void TearDown() override { abortState = AbortState(); }

    static HDC Open() { return CreateDC("RECORD", "Test printer", "LPT1:", nullptr); }
    // The count is the 13 characters of the name and its terminator; the recorded name comes back
    // without the terminator.
    static INT16 StartDoc(HDC hdc) { return Escape(hdc, STARTDOC, 14, "PrntFile text", nullptr); }
    static void SetAbortProc(HDC hdc) {
        const FARPROC proc = MakeProcInstance(reinterpret_cast<FARPROC>(TESTABORTPROC), nullptr);
        // The procedure's address itself goes in as the input data pointer, not the address of a
        // variable that holds it.
        Escape(hdc, SETABORTPROC, 0, reinterpret_cast<const void *>(proc), nullptr);
    }
    // Reduces the recording to its order of events, so that a test can compare a whole job in one
    // expectation.
    static std::vector<PrintedItem::Kind> Kinds() {
        std::vector<PrintedItem::Kind> kinds;
        for (const PrintedItem &item : win16test::RecordedPrinterItems()) {
            kinds.push_back(item.kind);
        }
        return kinds;
    }
};

TEST_F(PrintingTest, TheRecordingContextAnswersWithThePageAndFontOfTheSetup) {
    // The driver name is in lower case here and the port is null: neither keeps the context from
    // opening.
    const HDC hdc = CreateDC("record", "Test printer", nullptr, nullptr);
    ASSERT_NE(hdc, nullptr);
    EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 1000);
    EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), 1200);
    EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), 150);
    EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSY), 150);
    EXPECT_EQ(GetDeviceCaps(hdc, 12345), 0);
    TEXTMETRIC metrics{};
    ASSERT_TRUE(GetTextMetrics(hdc, &metrics));
    EXPECT_EQ(metrics.tmHeight, 40);
    // Only the sum is fixed; how the height splits into ascent and descent is left open.
    EXPECT_EQ(metrics.tmAscent + metrics.tmDescent, 40);
    EXPECT_EQ(metrics.tmExternalLeading, 4);
    EXPECT_EQ(metrics.tmAveCharWidth, 20);
    EXPECT_TRUE(DeleteDC(hdc));
}

TEST_F(PrintingTest, UnknownDriversOpenNoContextButEveryCallIsRecorded) {
    EXPECT_EQ(CreateDC(nullptr, "Office", nullptr, nullptr), nullptr);
    EXPECT_EQ(CreateDC("NOSUCH", "Office", "LPT1:", nullptr), nullptr);
    EXPECT_EQ(CreateDC("", "Office", "", nullptr), nullptr);
    const HDC hdc = CreateDC("RECORD", "Office ", " LPT1:", nullptr);
    EXPECT_NE(hdc, nullptr);
    DeleteDC(hdc);

    const std::vector<win16test::CreateDCCall> &calls = win16test::CreateDCCalls();
    // Three refused calls and one that opened a context: refusal doesn't keep a call out of the
    // list.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_TRUE(calls[0].driverNull);
    EXPECT_TRUE(calls[0].portNull);
    EXPECT_EQ(calls[0].device, "Office");
    EXPECT_EQ(calls[1].driver, "NOSUCH");
    EXPECT_EQ(calls[1].port, "LPT1:");
    // An empty string is told apart from a null pointer: both flags stay false for the call that
    // passed "".
    EXPECT_FALSE(calls[2].driverNull);
    EXPECT_FALSE(calls[2].portNull);
    EXPECT_EQ(calls[2].port, "");
    // Blanks at either end of a name are kept, not trimmed.
    EXPECT_EQ(calls[3].device, "Office ");
    EXPECT_EQ(calls[3].port, " LPT1:");
}

TEST_F(PrintingTest, AJobIsRecordedCallByCallWithTheTextAsPassed) {
    const HDC hdc = Open();
    SetAbortProc(hdc);
    EXPECT_GT(StartDoc(hdc), 0);
    // The count of 15 takes in both line feeds, which are recorded like other characters.
    EXPECT_TRUE(TextOut(hdc, 400, 30, "Name :  Atlas\n\n", 15));
    // A text of length zero still succeeds and leaves an item with its position.
    EXPECT_TRUE(TextOut(hdc, 300, 94, "", 0));
    // Twelve characters end just after the \xB2, so " cut" must not appear in the recording.
    EXPECT_TRUE(TextOut(hdc, 300, 138, "Grate area \xB2 cut", 12));
    EXPECT_GT(Escape(hdc, NEWFRAME, 0, nullptr, nullptr), 0);
    EXPECT_GT(Escape(hdc, ENDDOC, 0, nullptr, nullptr), 0);
    EXPECT_TRUE(DeleteDC(hdc));

    const std::vector<PrintedItem> &items = win16test::RecordedPrinterItems();
    using K = PrintedItem::Kind;
    // Setting the abort procedure leaves no item, while deleting the context does.
    EXPECT_EQ(Kinds(), (std::vector<K>{K::START_DOC, K::TEXT, K::TEXT, K::TEXT, K::NEW_FRAME,
                                       K::END_DOC, K::DELETE_DC}));
    ASSERT_EQ(items.size(), 7u);
    EXPECT_EQ(items[0].text, "PrntFile text");
    EXPECT_EQ(items[1].text, "Name :  Atlas\n\n");
    EXPECT_EQ(items[1].x, 400);
    EXPECT_EQ(items[1].y, 30);
    EXPECT_EQ(items[2].text, "");
    EXPECT_EQ(items[2].y, 94);
    EXPECT_EQ(items[3].text, "Grate area \xB2");
    // The abort procedure ran with the job's context while the page and the document were sent.
    EXPECT_EQ(abortState.calls, (std::vector<HDC>{hdc, hdc}));
}

TEST_F(PrintingTest, TheDocumentNameStopsAtItsCountOrItsTerminator) {
    const HDC hdc = Open();
    Escape(hdc, STARTDOC, 4, "PrntFile text", nullptr);
    // Closes the first job, since a second STARTDOC inside an open one fails. It leaves an item of
    // its own, which is why the second name is at index 2.
    Escape(hdc, ABORTDOC, 0, nullptr, nullptr);
    Escape(hdc, STARTDOC, 0, "Whole name", nullptr);
    DeleteDC(hdc);
    const std::vector<PrintedItem> &items = win16test::RecordedPrinterItems();
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items[0].text, "Prnt");
    EXPECT_EQ(items[2].text, "Whole name");
}

// Escapes out of their order fail as on Windows; the recording goes on regardless.
struct EscapeOrderCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique.
    const char *name;
    std::vector<INT16> escapes;  // after a fresh CreateDC
    // One result for each escape, at the same index.
    std::vector<INT16> results;
};

// PrintingTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class EscapeOrderTest : public PrintingTest, public testing::WithParamInterface<EscapeOrderCase> {};

TEST_P(EscapeOrderTest, ReturnsWhatWindowsReturns) {
    const HDC hdc = Open();
    std::vector<INT16> results;
    for (INT16 escape : GetParam().escapes) {
        // STARTDOC needs a document name, so it goes through the helper; the others carry no data.
        results.push_back(escape == STARTDOC ? StartDoc(hdc)
                                             : Escape(hdc, escape, 0, nullptr, nullptr));
    }
    // A refused escape need not end the job: in StartDocTwice the second STARTDOC gives SP_ERROR,
    // yet ENDDOC still gives 1 for the first.
    EXPECT_EQ(results, GetParam().results);
    DeleteDC(hdc);
}

INSTANTIATE_TEST_SUITE_P(
    Printing, EscapeOrderTest,
    testing::Values(
        EscapeOrderCase{"NewFrameBeforeStartDoc", {NEWFRAME, ENDDOC}, {SP_ERROR, SP_ERROR}},
        EscapeOrderCase{"AbortDocOutsideAJob", {ABORTDOC}, {SP_ERROR}},
        EscapeOrderCase{"StartDocTwice", {STARTDOC, STARTDOC, ENDDOC}, {1, SP_ERROR, 1}},
        EscapeOrderCase{
            "AfterEndDoc", {STARTDOC, ENDDOC, NEWFRAME, ENDDOC}, {1, 1, SP_ERROR, SP_ERROR}},
        EscapeOrderCase{
            "AfterAbortDoc", {STARTDOC, ABORTDOC, NEWFRAME, STARTDOC}, {1, 1, SP_ERROR, 1}},
        EscapeOrderCase{"UnknownEscape", {99}, {0}}),
    [](const testing::TestParamInfo<EscapeOrderCase> &row) { return std::string(row.param.name); });

TEST_F(PrintingTest, TheResultsOfTheSetupComeBackAndAFailedPageEndsTheJob) {
    win16test::RecordingPrinterSetup setup;
    setup.startDocResult = SP_ERROR;
    win16test::UseRecordingPrinter(setup);
    HDC hdc = Open();
    EXPECT_EQ(StartDoc(hdc), SP_ERROR);
    // A refused STARTDOC leaves no job open, so text and pages fail too.
    EXPECT_FALSE(TextOut(hdc, 0, 0, "lost", 4));
    EXPECT_EQ(Escape(hdc, NEWFRAME, 0, nullptr, nullptr), SP_ERROR);
    DeleteDC(hdc);

    // The struct is used again, so the earlier failure has to be cleared or the second half would
    // get no job.
    setup.startDocResult = 1;
    setup.newFrameResult = SP_OUTOFDISK;
    win16test::UseRecordingPrinter(setup);
    hdc = Open();
    EXPECT_EQ(StartDoc(hdc), 1);
    EXPECT_EQ(Escape(hdc, NEWFRAME, 0, nullptr, nullptr), SP_OUTOFDISK);
    // The failed page has already ended the job, so ENDDOC answers as it does outside one.
    EXPECT_EQ(Escape(hdc, ENDDOC, 0, nullptr, nullptr), SP_ERROR);
    DeleteDC(hdc);
}

TEST_F(PrintingTest, AnAbortProcedureThatSaysStopCancelsTheJob) {
    const HDC hdc = Open();
    SetAbortProc(hdc);
    ASSERT_GT(StartDoc(hdc), 0);
    EXPECT_GT(Escape(hdc, NEWFRAME, 0, nullptr, nullptr), 0);
    abortState.answer = FALSE;
    EXPECT_EQ(Escape(hdc, NEWFRAME, 0, nullptr, nullptr), SP_APPABORT);
    // With the answer back to TRUE, the errors that follow can only come from the job being gone.
    abortState.answer = TRUE;
    EXPECT_EQ(Escape(hdc, NEWFRAME, 0, nullptr, nullptr), SP_ERROR);
    EXPECT_EQ(Escape(hdc, ENDDOC, 0, nullptr, nullptr), SP_ERROR);
    // One call for each NEWFRAME inside the job; the two escapes after the cancellation didn't ask
    // the procedure.
    EXPECT_EQ(abortState.calls.size(), 2u);

    abortState.answer = FALSE;
    // The context outlives its cancelled job and keeps its abort procedure, which ENDDOC asks as
    // well.
    ASSERT_GT(StartDoc(hdc), 0);
    EXPECT_EQ(Escape(hdc, ENDDOC, 0, nullptr, nullptr), SP_APPABORT);
    EXPECT_TRUE(DeleteDC(hdc));
}

TEST_F(PrintingTest, AnAbortProcedureMayDeleteTheContextItRunsFor) {
    const HDC hdc = Open();
    SetAbortProc(hdc);
    ASSERT_GT(StartDoc(hdc), 0);
    // The context goes away while Escape is still at work on it. The answer stays TRUE, so the
    // failure comes from the deletion and not from a request to stop.
    abortState.during = [](HDC context) { DeleteDC(context); };
    EXPECT_LT(Escape(hdc, NEWFRAME, 0, nullptr, nullptr), 0);
    EXPECT_FALSE(DeleteDC(hdc));
    EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), 0);
    EXPECT_FALSE(TextOut(hdc, 0, 0, "x", 1));
    EXPECT_EQ(Escape(hdc, ENDDOC, 0, nullptr, nullptr), SP_ERROR);
}

TEST_F(PrintingTest, ADeletedOrMadeUpContextAnswersNothing) {
    const HDC hdc = Open();
    ASSERT_TRUE(DeleteDC(hdc));
    TEXTMETRIC metrics{};
    // A deleted handle, one never handed out and null must behave alike. The cast gives all three
    // the same type, which the braced list needs.
    for (HDC stale : {hdc, reinterpret_cast<HDC>(0x7777), static_cast<HDC>(nullptr)}) {
        EXPECT_FALSE(DeleteDC(stale));
        EXPECT_FALSE(GetTextMetrics(stale, &metrics));
        EXPECT_EQ(GetDeviceCaps(stale, HORZRES), 0);
        EXPECT_EQ(Escape(stale, STARTDOC, 14, "PrntFile text", nullptr), SP_ERROR);
        EXPECT_FALSE(TextOut(stale, 0, 0, "x", 1));
    }
}

TEST_F(PrintingTest, DeletingTheContextInsideAJobAndTheFreshStartForgetIt) {
    HDC hdc = Open();
    ASSERT_GT(StartDoc(hdc), 0);
    EXPECT_TRUE(DeleteDC(hdc));
    using K = PrintedItem::Kind;
    // Deleting the context inside a job records neither an END_DOC nor any other closing item.
    EXPECT_EQ(Kinds(), (std::vector<K>{K::START_DOC, K::DELETE_DC}));

    hdc = Open();
    ASSERT_GT(StartDoc(hdc), 0);
    win16test::Reset();
    // Reset has dropped the open context, so its handle is stale. This failed deletion comes
    // before the check for an empty recording and so must leave no item either.
    EXPECT_FALSE(DeleteDC(hdc));
    EXPECT_TRUE(win16test::RecordedPrinterItems().empty());
    EXPECT_TRUE(win16test::CreateDCCalls().empty());
}

}  // namespace
