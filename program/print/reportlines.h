// The report text: numbered body lines and one header line, printed by the print job, and the
// builders that fill them from the texts the dialogs show.
#pragma once

constexpr int REPORT_LINE_COUNT = 60;   // lines 0 to 59
constexpr int REPORT_LINE_SIZE = 50;    // at most 49 characters and the terminator
constexpr int REPORT_HEADER_SIZE = 60;  // at most 59 characters and the terminator

// The lines each print command prints: "Input Data" the design's data, " ..and Results" also the
// results of both calculations.
constexpr int REPORT_FIRST_LINE = 1;
constexpr int INPUT_REPORT_LAST_LINE = 21;
constexpr int RESULTS_REPORT_LAST_LINE = 45;

extern char ReportLines[REPORT_LINE_COUNT][REPORT_LINE_SIZE];
extern char szReportHeader[REPORT_HEADER_SIZE];

// The locomotive data dialog's selected name into szSelectedName, as the callers of
// BuildInputReport do first; with no selection it stays as it was.
void FetchSelectedName(void);
// Lines 1 to 20 from the locomotive data dialog (hDlgLocoCur), then the header from
// szSelectedName.
void BuildInputReport(void);
// Lines 23 to 42 from the boiler performance dialog (hDlgBoiler).
void BuildBoilerReport(void);
// Line 44 from the tractive effort dialog (hDlgTract).
void BuildTractiveReport(void);
// Empties the lines of both calculations' results, 23 to 42 and 44, so that a report of another
// locomotive shows none of them.
void ClearResultReport(void);
