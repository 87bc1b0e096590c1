// The print job: the report header, a range of report lines and the date on the profile's
// default printer, with a modeless abort dialog through which the user cancels it.
#pragma once

#include "win16.h"

#include <ctime>

extern HDC hPrinterDC;         // the printer context of the job in progress
extern HWND hDlgAbort;         // the abort dialog while the job runs
extern BOOL bPrintCancelled;   // set by the abort dialog on any command
extern FARPROC lpfnAbortDlg;   // instance of ABORTDLG, made and freed by each job
extern FARPROC lpfnAbortProc;  // instance of ABORTPROC, made and freed by each job
extern INT16 nLineHeight;      // device units: character height plus external leading
extern INT16 nLinesPerPage;    // report lines on one page
extern INT16 nPageLine;        // slot of the next line on the current page, from 1

// The clock whose local date the job prints; std::time unless a test sets its own.
extern std::time_t (*pfnReportClock)(void);

// Prints the header, report lines nFirst to nLast and the date; hWnd owns the message boxes
// and the abort dialog and is disabled while the job runs. 0 when the job cannot be started,
// else the result of deleting the printer context.
INT16 PrintReport(HWND hWnd, INT16 nLast, INT16 nFirst);
// The steps of a job, for pages of other kinds. StartPrintJob opens the printer and the
// document, shows the abort dialog, disables hWnd and prints the header; FALSE, with the
// user told, when it cannot. PrintReportLine prints a line in the next slot, ending the page
// when it is full; FALSE once the job is to stop. FinishPrintJob prints the date, sends the
// job unless it stopped, and releases what the job holds; its result is PrintReport's.
BOOL StartPrintJob(HWND hWnd);
BOOL PrintReportLine(LPCSTR text);
// EndReportPage ends the page; the next line goes into slot 1 of the next. NextReportPage
// does so and prints the header on the new page too. FALSE once the job is to stop.
BOOL EndReportPage(void);
BOOL NextReportPage(void);
// The slots of a page whose last line keeps below it the margin that the page has above its
// first; fewer than nLinesPerPage, at least 1.
INT16 MarginedLinesPerPage(void);
// The top of slot nSlot's line, in printer dots.
INT16 ReportSlotTop(INT16 nSlot);
// Prints text on the header's line, ending at the right margin.
void PrintHeaderRight(LPCSTR text);
INT16 FinishPrintJob(HWND hWnd);
// A new context for the printer of the profile's "Device" entry, or 0; 0 too when the entry
// is too long.
HDC GetPrinterDC(void);
// Dispatches the waiting messages while the job is sent; FALSE once the user has cancelled.
BOOL ABORTPROC(HDC hdc, INT16 code);
BOOL ABORTDLG(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
