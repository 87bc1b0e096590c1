// The report buffers; they start empty and live for the whole program.
#include "reportlines.h"

char ReportLines[REPORT_LINE_COUNT][REPORT_LINE_SIZE];
char szReportHeader[REPORT_HEADER_SIZE];

// The builders are not written yet.
void BuildInputReport(void) {}
void BuildBoilerReport(void) {}
void BuildTractiveReport(void) {}
