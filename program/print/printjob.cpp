// PrintReport and its abort procedure and dialog: the report on the default printer.
#include "printjob.h"

#include "mainwnd.h"
#include "reportlines.h"

#include <locale.h>
#include <time.h>

#include <cstring>

HDC hPrinterDC;
HWND hDlgAbort;
BOOL bPrintCancelled;
FARPROC lpfnAbortDlg;
FARPROC lpfnAbortProc;
INT16 nLineHeight;
INT16 nLinesPerPage;
INT16 nPageLine;

namespace {

constexpr INT16 DEVICE_SIZE = 80;  // the Device entry's characters with the terminator
constexpr char DEVICE_TOO_LONG[] =
    "Cannot print: the Device entry of the profile is longer than 79 characters.";
constexpr int DATE_SIZE = 20;
constexpr char DOCUMENT_NAME[] = "PrntFile text";
static_assert(sizeof DOCUMENT_NAME == 14);

// Printer dots; a line or the date stands at its slot times the line height plus its offset.
constexpr INT16 HEADER_X = 400;
constexpr INT16 HEADER_Y = 30;
constexpr INT16 LINE_X = 300;
constexpr INT16 LINE_OFFSET = 50;
constexpr INT16 DATE_X = 600;
constexpr INT16 DATE_OFFSET = 60;

TEXTMETRIC tmPrinter;
INT16 nReportLine;
HCURSOR hCursorBeforeJob;
BOOL bJobStopped;  // a page could not be sent, or the user cancelled at its end

void TellPrintFailure(HWND hWnd, LPCSTR text) {
    MessageBox(hWnd, text, nullptr, MB_OK | MB_ICONSTOP);
}

void PrintText(INT16 x, INT16 y, LPCSTR text) {
    TextOut(hPrinterDC, x, y, text, static_cast<INT16>(std::strlen(text)));
}

INT16 SlotY(INT16 nSlot, INT16 nOffset) {
    return static_cast<INT16>(nSlot * nLineHeight + nOffset);
}

std::time_t CurrentTime(void) {
    return std::time(nullptr);
}

// The day, the English month name and the year of the clock's local date, whatever the
// user's locale.
void FormatReportDate(char *szDate) {
    static const locale_t timeLocale = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
    const std::time_t now = pfnReportClock();
    struct tm local;
    if (timeLocale == static_cast<locale_t>(0) || localtime_r(&now, &local) == nullptr ||
        strftime_l(szDate, DATE_SIZE, "%d %B %Y", &local, timeLocale) == 0) {
        szDate[0] = '\0';
    }
}

// Frees both procedure instances and the printer context; DeleteDC's result.
INT16 ReleaseJob(void) {
    FreeProcInstance(lpfnAbortDlg);
    FreeProcInstance(lpfnAbortProc);
    const INT16 nResult = DeleteDC(hPrinterDC);
    hPrinterDC = 0;
    return nResult;
}

// Releases what a started document holds when the job cannot go on.
void AbandonDocument(void) {
    Escape(hPrinterDC, ABORTDOC, 0, nullptr, nullptr);
    ReleaseJob();
}

// Reads the profile's Device entry into szDevice, of DEVICE_SIZE + 1 characters: its length,
// or -1 when it is longer than the job takes. With the one character more, an entry that does
// not fit is told from one that does, and is refused, never cut to name another printer or file.
INT16 ReadDeviceEntry(LPSTR szDevice) {
    const INT16 nLength = GetProfileString("windows", "Device", "", szDevice, DEVICE_SIZE + 1);
    return nLength < DEVICE_SIZE ? nLength : -1;
}

// Ends the item that starts at pszItem at pchEnd, without the blanks before it.
void EndItem(char *pszItem, char *pchEnd) {
    while (pchEnd > pszItem && pchEnd[-1] == ' ') {
        --pchEnd;
    }
    *pchEnd = '\0';
}

// Skips the blanks at pch.
char *SkipBlanks(char *pch) {
    while (*pch == ' ') {
        pch = AnsiNext(pch);
    }
    return pch;
}

}  // namespace

std::time_t (*pfnReportClock)(void) = CurrentTime;

// The entry reads "device,driver,port"; blanks around each comma and at either end are not part
// of an item. A missing driver or port stays null; the printer context, or the system's box
// saying what is wrong with the entry, comes from CreateDC even for an empty one.
HDC GetPrinterDC(void) {
    char szPrinter[DEVICE_SIZE + 1];
    if (ReadDeviceEntry(szPrinter) < 0) {
        return 0;
    }
    char *pszDevice = SkipBlanks(szPrinter);
    char *pszDriver = nullptr;
    char *pszOutput = nullptr;
    char *pszItem = pszDevice;
    char *pch = pszDevice;
    while (*pch != '\0') {
        if (*pch != ',' || pszOutput != nullptr) {
            pch = AnsiNext(pch);
            continue;
        }
        EndItem(pszItem, pch);
        pszItem = SkipBlanks(pch + 1);
        if (pszDriver == nullptr) {
            pszDriver = pszItem;
        } else {
            pszOutput = pszItem;
        }
        pch = pszItem;
    }
    EndItem(pszItem, pch);
    return CreateDC(pszDriver, pszDevice, pszOutput, nullptr);
}

BOOL StartPrintJob(HWND hWnd) {
    hCursorBeforeJob = SetCursor(LoadCursor(0, IDC_WAIT));

    char szDevice[DEVICE_SIZE + 1];
    if (ReadDeviceEntry(szDevice) < 0) {
        SetCursor(hCursorBeforeJob);
        TellPrintFailure(hWnd, DEVICE_TOO_LONG);
        return FALSE;
    }
    hPrinterDC = GetPrinterDC();
    if (hPrinterDC == 0) {
        SetCursor(hCursorBeforeJob);
        TellPrintFailure(hWnd, "Cannot print (printerDC)");
        return FALSE;
    }

    lpfnAbortDlg = MakeProcInstance(reinterpret_cast<FARPROC>(ABORTDLG), hInst);
    lpfnAbortProc = MakeProcInstance(reinterpret_cast<FARPROC>(ABORTPROC), hInst);
    Escape(hPrinterDC, SETABORTPROC, 0, reinterpret_cast<const void *>(lpfnAbortProc), nullptr);

    const INT16 nStarted =
        Escape(hPrinterDC, STARTDOC, sizeof DOCUMENT_NAME, DOCUMENT_NAME, nullptr);
    if (nStarted <= 0) {
        SetCursor(hCursorBeforeJob);
        if (nStarted == 0 || (nStarted & SP_NOTREPORTED) != 0) {  // else the printer told why
            TellPrintFailure(hWnd, "Unable to start print job");
        }
        ReleaseJob();
        return FALSE;
    }

    bPrintCancelled = FALSE;
    bJobStopped = FALSE;
    hDlgAbort = CreateDialog(hInst, "AbortDlg", hWnd, lpfnAbortDlg);
    if (hDlgAbort == 0) {
        SetCursor(hCursorBeforeJob);
        TellPrintFailure(hWnd, "NULL Abort window handle");
        AbandonDocument();
        return FALSE;
    }
    ShowWindow(hDlgAbort, SW_NORMAL);
    EnableWindow(hWnd, FALSE);

    std::memset(&tmPrinter, 0, sizeof tmPrinter);
    GetTextMetrics(hPrinterDC, &tmPrinter);
    nLineHeight = static_cast<INT16>(tmPrinter.tmHeight + tmPrinter.tmExternalLeading);
    if (nLineHeight < 1) {  // a context without a font would divide by zero
        nLineHeight = 1;
    }
    nLinesPerPage = static_cast<INT16>(GetDeviceCaps(hPrinterDC, VERTRES) / nLineHeight - 1);

    PrintText(HEADER_X, HEADER_Y, szReportHeader);
    nPageLine = 1;
    return TRUE;
}

BOOL PrintReportLine(LPCSTR text) {
    PrintText(LINE_X, SlotY(nPageLine, LINE_OFFSET), text);
    if (++nPageLine > nLinesPerPage) {
        EndReportPage();
    }
    return !bJobStopped;
}

BOOL EndReportPage(void) {
    nPageLine = 1;
    const INT16 nPageResult = Escape(hPrinterDC, NEWFRAME, 0, nullptr, nullptr);
    if (nPageResult < 0 || bPrintCancelled) {
        bJobStopped = TRUE;
    }
    return !bJobStopped;
}

BOOL NextReportPage(void) {
    if (!EndReportPage()) {
        return FALSE;
    }
    PrintText(HEADER_X, HEADER_Y, szReportHeader);
    return TRUE;
}

// Below slot n's line, n x nLineHeight + LINE_OFFSET + nLineHeight, stays as much of the page
// as there is above slot 1's line.
INT16 MarginedLinesPerPage(void) {
    const INT16 nHeight = static_cast<INT16>(GetDeviceCaps(hPrinterDC, VERTRES));
    const INT16 nLines = static_cast<INT16>((nHeight - 2 * LINE_OFFSET) / nLineHeight - 2);
    return nLines > 1 ? nLines : 1;
}

INT16 ReportSlotTop(INT16 nSlot) {
    return SlotY(nSlot, LINE_OFFSET);
}

// As far in from the page's right edge as the lines are from its left.
void PrintHeaderRight(LPCSTR text) {
    const INT16 nRight = static_cast<INT16>(GetDeviceCaps(hPrinterDC, HORZRES) - LINE_X);
    const UINT oldAlign = SetTextAlign(hPrinterDC, TA_RIGHT);
    PrintText(nRight, HEADER_Y, text);
    SetTextAlign(hPrinterDC, oldAlign);
}

INT16 FinishPrintJob(HWND hWnd) {
    char szDate[DATE_SIZE];
    FormatReportDate(szDate);
    PrintText(DATE_X, SlotY(nPageLine, DATE_OFFSET), szDate);

    if (!bJobStopped && !bPrintCancelled) {
        Escape(hPrinterDC, NEWFRAME, 0, nullptr, nullptr);
        Escape(hPrinterDC, ENDDOC, 0, nullptr, nullptr);
    }
    bJobStopped = FALSE;

    EnableWindow(hWnd, TRUE);
    DestroyWindow(hDlgAbort);
    hDlgAbort = 0;
    const INT16 nResult = ReleaseJob();
    SetCursor(hCursorBeforeJob);
    return nResult;
}

INT16 PrintReport(HWND hWnd, INT16 nLast, INT16 nFirst) {
    if (!StartPrintJob(hWnd)) {
        return 0;
    }
    const INT16 nFrom = nFirst > 0 ? nFirst : 0;
    const INT16 nTo = nLast < REPORT_LINE_COUNT ? nLast : REPORT_LINE_COUNT - 1;
    for (nReportLine = nFrom; nReportLine <= nTo; ++nReportLine) {
        if (!PrintReportLine(ReportLines[nReportLine])) {
            break;
        }
    }
    return FinishPrintJob(hWnd);
}

BOOL ABORTPROC(HDC, INT16) {
    MSG msg;
    while (!bPrintCancelled && PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        if (!IsDialogMessage(hDlgAbort, &msg)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    return !bPrintCancelled;
}

BOOL ABORTDLG(HWND hDlg, UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_INITDIALOG:
            SetFocus(GetDlgItem(hDlg, IDCANCEL));
            return TRUE;

        case WM_COMMAND:
            bPrintCancelled = TRUE;
            return TRUE;
    }
    return FALSE;
}
