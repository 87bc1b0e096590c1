// The report text: numbered body lines and one header line, printed by the print job.
#pragma once

constexpr int REPORT_LINE_COUNT = 60;   // lines 0 to 59
constexpr int REPORT_LINE_SIZE = 50;    // at most 49 characters and the terminator
constexpr int REPORT_HEADER_SIZE = 60;  // at most 59 characters and the terminator

extern char ReportLines[REPORT_LINE_COUNT][REPORT_LINE_SIZE];
extern char szReportHeader[REPORT_HEADER_SIZE];
