// PrintSpeedReport: the pages of the last performance at speed calculation, on the print job of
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
constexpr INT16 CHART_LINES = 19;  // so that an A4 page holds 0 to 90 mph by 5 and the date
constexpr int PAGE_NUMBER_SIZE = 32;

// The pages are laid out twice: counted, then printed, so that each can say "page 2 of 3".
// nPageLine is the slot of the next line in both.
struct SpeedPages {
    BOOL bCounting;
    BOOL bInTable;     // a new page repeats the table's headings
    INT16 nLastSlot;   // the slots of a page that keep the foot margin
    INT16 nPage;       // from 1
    INT16 nPageCount;  // known once counted
};
SpeedPages Pages;

BOOL PrintTableHeadings(void);

void PrintPageNumber(void) {
    char szText[PAGE_NUMBER_SIZE];
    std::snprintf(szText, sizeof szText, "page %d of %d", Pages.nPage, Pages.nPageCount);
    PrintHeaderRight(szText);
}

// The next page, with the header, its number and, within the table, the table's headings.
BOOL BreakPage(void) {
    ++Pages.nPage;
    if (Pages.bCounting) {
        nPageLine = 1;
    } else if (NextReportPage()) {
        PrintPageNumber();
    } else {
        return FALSE;
    }
    return !Pages.bInTable || PrintTableHeadings();
}

// nLines slots on this page, or on the next when they do not fit here; their first slot.
BOOL TakeSlots(INT16 nLines, INT16 *pnSlot) {
    if (nPageLine > 1 && nPageLine + nLines - 1 > Pages.nLastSlot && !BreakPage()) {
        return FALSE;
    }
    *pnSlot = nPageLine;
    nPageLine = static_cast<INT16>(nPageLine + nLines);
    return TRUE;
}

BOOL PrintPageLine(LPCSTR text) {
    INT16 nSlot = 0;
    if (!TakeSlots(1, &nSlot)) {
        return FALSE;
    }
    if (Pages.bCounting) {
        return TRUE;
    }
    nPageLine = nSlot;
    return PrintReportLine(text);
}

void Format(char *szText, double value, INT16 nDecimals) {
    FormatFieldNumber(value, nDecimals, szText);
}

// "label                            value", as the report's lines stand.
BOOL PrintValueLine(LPCSTR label, LPCSTR value) {
    char szLine[PAGE_LINE_SIZE];
    std::snprintf(szLine, sizeof szLine, "%-33s%s", label, value);
    return PrintPageLine(szLine);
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
    return PrintPageLine("Performance at speed") && PrintPageLine("") &&
           PrintSpeedLine("Speed from (mph)", run.dFromMph) &&
           PrintSpeedLine("Speed to (mph)", run.dToMph) &&
           PrintSpeedLine("Speed step (mph)", run.dStepMph) &&
           PrintNumberLine("Factor of adhesion", run.inputs.adhesionFactor, 1) &&
           PrintNumberLine("Water rate (lb/IHP hr)", run.inputs.waterRate, 1) &&
           PrintValueLine("Engine", run.inputs.superheated ? "superheated" : "saturated") &&
           PrintNumberLine(run.bSuperheaterBoiler ? "Evaporation, s/heater (lb/hr)"
                                                  : "Evaporation (lb/hr)",
                           run.inputs.evaporationLbHr, 1) &&
           PrintNumberLine("Grate loading (lb/sq ft. hr)", run.dGrateLoading, 1) &&
           PrintNumberLine("Nominal tractive effort (lb)", road.nominalTractiveEffortLb, 1) &&
           PrintValueLine("Factor of adhesion of design", szFactor) &&
           PrintValueLine("Greatest IHP", szMaxIhpLine) &&
           PrintValueLine("Limit, from speed (mph)", szText) && PrintPageLine("");
}

BOOL PrintChart(const SpeedRun &run) {
    INT16 nSlot = 0;
    if (!TakeSlots(CHART_LINES, &nSlot)) {
        return FALSE;
    }
    if (!Pages.bCounting) {
        const INT16 nTop = ReportSlotTop(nSlot);
        const RECT rcChart = {CHART_LEFT, nTop, CHART_RIGHT,
                              static_cast<INT16>(nTop + (CHART_LINES - 1) * nLineHeight)};
        DrawSpeedChart(hPrinterDC, &rcChart, run);
    }
    return TRUE;
}

// The headings and a first row stay together.
BOOL PrintTableHeadings(void) {
    if (nPageLine + 2 > Pages.nLastSlot && nPageLine > 1 && !BreakPage()) {
        return FALSE;
    }
    char szLine[PAGE_LINE_SIZE];
    std::snprintf(szLine, sizeof szLine, "%8s %12s %16s %10s  %s", "Speed", "Piston speed",
                  "Tractive effort", "IHP", "Limit");
    if (!PrintPageLine(szLine)) {
        return FALSE;
    }
    std::snprintf(szLine, sizeof szLine, "%8s %12s %16s", "mph", "ft/min", "lb");
    return PrintPageLine(szLine);
}

BOOL PrintTable(const SpeedRun &run) {
    char szLine[PAGE_LINE_SIZE];
    if (!PrintTableHeadings()) {
        return FALSE;
    }
    Pages.bInTable = TRUE;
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
        if (!PrintPageLine(szLine)) {
            return FALSE;
        }
    }
    Pages.bInTable = FALSE;
    return TRUE;
}

// Leaves nPageLine at a slot for the date that the job prints below the last line.
BOOL TakeDateSlot(void) {
    INT16 nSlot = 0;
    if (!TakeSlots(1, &nSlot)) {
        return FALSE;
    }
    nPageLine = nSlot;
    return TRUE;
}

// Every line and the chart, from slot 1 of the first page, which the job has begun.
void PrintPages(const SpeedRun &run) {
    Pages.bInTable = FALSE;
    Pages.nPage = 1;
    nPageLine = 1;
    if (!Pages.bCounting) {
        PrintPageNumber();
    }
    if (PrintInputsAndResults(run) && PrintChart(run) && PrintTable(run)) {
        TakeDateSlot();
    }
}

}  // namespace

INT16 PrintSpeedReport(HWND hWnd) {
    FetchSelectedName();
    BuildInputReport();
    if (!StartPrintJob(hWnd)) {
        return 0;
    }
    const SpeedRun &run = LastSpeedRun;
    Pages.nLastSlot = MarginedLinesPerPage();
    Pages.bCounting = TRUE;
    PrintPages(run);
    Pages.nPageCount = Pages.nPage;
    Pages.bCounting = FALSE;
    PrintPages(run);
    return FinishPrintJob(hWnd);
}
