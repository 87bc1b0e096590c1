// PrintSpeedReport: the page of the last performance at speed calculation, on the print job of
// the report.
#include "speedreport.h"

#include "fieldtext.h"
#include "printjob.h"
#include "reportlines.h"
#include "speedchart.h"
#include "speeddlg.h"

#include <cstdio>

namespace {

constexpr int PAGE_LINE_SIZE = 160;  // more than the widest line the page has room for
constexpr int LIMITS_TEXT_SIZE = 128;
// The chart's place, in printer dots from the left edge, and its height in report lines.
constexpr INT16 CHART_LEFT = 300;
constexpr INT16 CHART_RIGHT = 2180;
constexpr INT16 CHART_LINES = 20;  // so that an A4 page holds 0 to 90 mph by 5 and the date

void Format(char *szText, double value, INT16 nDecimals) {
    FormatFieldNumber(value, nDecimals, szText);
}

// "label                            value", as the report's lines stand.
BOOL PrintValueLine(LPCSTR label, LPCSTR value) {
    char szLine[PAGE_LINE_SIZE];
    std::snprintf(szLine, sizeof szLine, "%-33s%s", label, value);
    return PrintReportLine(szLine);
}

BOOL PrintNumberLine(LPCSTR label, double value, INT16 nDecimals) {
    char szValue[FIELD_TEXT_SIZE];
    Format(szValue, value, nDecimals);
    return PrintValueLine(label, szValue);
}

BOOL PrintSpeedLine(LPCSTR label, double dMph) {
    char szValue[FIELD_TEXT_SIZE];
    FormatSpeed(dMph, szValue);
    return PrintValueLine(label, szValue);
}

BOOL PrintInputsAndResults(const SpeedRun &run) {
    const RoadPerformance &road = run.road;
    char szText[LIMITS_TEXT_SIZE];
    FormatLimitSpeeds(road, szText, sizeof szText);
    char szMaxIhp[FIELD_TEXT_SIZE];
    char szMaxIhpSpeed[FIELD_TEXT_SIZE];
    Format(szMaxIhp, road.maxIhp, 1);
    FormatSpeed(road.maxIhpSpeedMph, szMaxIhpSpeed);
    char szMaxIhpLine[PAGE_LINE_SIZE];
    std::snprintf(szMaxIhpLine, sizeof szMaxIhpLine, "%s at %s mph", szMaxIhp, szMaxIhpSpeed);
    char szFactor[FIELD_TEXT_SIZE] = "none";
    if (road.hasAdhesionLimit) {
        Format(szFactor, road.factorOfAdhesion, 2);
    }
    return PrintReportLine("Performance at speed") && PrintReportLine("") &&
           PrintSpeedLine("Speed from (mph)", run.dFromMph) &&
           PrintSpeedLine("Speed to (mph)", run.dToMph) &&
           PrintSpeedLine("Speed step (mph)", run.dStepMph) &&
           PrintNumberLine("Factor of adhesion", run.inputs.adhesionFactor, 1) &&
           PrintNumberLine("Water rate (lb/IHP hr)", run.inputs.waterRate, 1) &&
           PrintValueLine("Engine", run.inputs.superheated ? "superheated" : "saturated") &&
           PrintNumberLine("Evaporation (lb/hr)", run.inputs.evaporationLbHr, 1) &&
           PrintNumberLine("Grate loading (lb/sq ft. hr)", run.dGrateLoading, 1) &&
           PrintNumberLine("Nominal tractive effort (lb)", road.nominalTractiveEffortLb, 1) &&
           PrintValueLine("Factor of adhesion of design", szFactor) &&
           PrintValueLine("Greatest IHP", szMaxIhpLine) &&
           PrintValueLine("Limit, from speed (mph)", szText) && PrintReportLine("");
}

BOOL PrintChart(const SpeedRun &run) {
    INT16 nTop = 0;
    if (!ReserveReportLines(CHART_LINES, &nTop)) {
        return FALSE;
    }
    const RECT rcChart = {CHART_LEFT, nTop, CHART_RIGHT,
                          static_cast<INT16>(nTop + (CHART_LINES - 1) * nLineHeight)};
    DrawSpeedChart(hPrinterDC, &rcChart, run);
    return TRUE;
}

BOOL PrintTable(const SpeedRun &run) {
    char szLine[PAGE_LINE_SIZE];
    std::snprintf(szLine, sizeof szLine, "%8s %12s %16s %10s  %s", "Speed", "Piston speed",
                  "Tractive effort", "IHP", "Limit");
    if (!PrintReportLine(szLine)) {
        return FALSE;
    }
    std::snprintf(szLine, sizeof szLine, "%8s %12s %16s", "mph", "ft/min", "lb");
    if (!PrintReportLine(szLine)) {
        return FALSE;
    }
    for (const RoadPoint &point : run.road.points) {
        char szSpeed[FIELD_TEXT_SIZE];
        char szPiston[FIELD_TEXT_SIZE];
        char szEffort[FIELD_TEXT_SIZE];
        char szIhp[FIELD_TEXT_SIZE];
        FormatSpeed(point.speedMph, szSpeed);
        Format(szPiston, point.pistonSpeedFtMin, 0);
        Format(szEffort, point.tractiveEffortLb, 1);
        Format(szIhp, point.ihp, 1);
        std::snprintf(szLine, sizeof szLine, "%8s %12s %16s %10s  %s", szSpeed, szPiston,
                      szEffort, szIhp, RoadLimitName(point.limit));
        if (!PrintReportLine(szLine)) {
            return FALSE;
        }
    }
    return TRUE;
}

}  // namespace

INT16 PrintSpeedReport(HWND hWnd) {
    FetchSelectedName();
    BuildInputReport();
    if (!StartPrintJob(hWnd)) {
        return 0;
    }
    const SpeedRun &run = LastSpeedRun;
    if (PrintInputsAndResults(run) && PrintChart(run)) {
        PrintTable(run);
    }
    return FinishPrintJob(hWnd);
}
