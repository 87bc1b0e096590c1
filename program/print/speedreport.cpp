// PrintSpeedReport: the pages of the last performance at speed calculation, on the print job of
// the report.
#include "speedreport.h"

#include "fieldtext.h"
#include "printjob.h"
#include "reportlines.h"
#include "speedchart.h"
#include "speeddlg.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr int PAGE_LINE_SIZE = 160;  // more than the widest line the page has room for
constexpr int LIMITS_TEXT_SIZE = 128;
constexpr int VALUE_TEXT_SIZE = 2 * FIELD_TEXT_SIZE + 32;  // two numbers' texts and words
// A row of the cylinder model's table: speed, piston speed, effort, IHP, cut-off, water rate,
// limit.
constexpr char CYLINDER_ROW[] = "%5s %12s %15s %7s %7s %10s  %s";
constexpr int ROW_TEXT_SIZE = 8 * FIELD_TEXT_SIZE;  // six numbers' texts and the limit's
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
    const BOOL bCylinders = !run.bSpeedFactors;
    char szWaterRate[FIELD_TEXT_SIZE] = "";
    char szCutOff[FIELD_TEXT_SIZE] = "";
    if (bCylinders && std::isfinite(road.maxIhpWaterRate)) {
        Format(szWaterRate, road.maxIhpWaterRate, 2);
        for (const RoadPoint &point : road.points) {
            if (point.speedMph == road.maxIhpSpeedMph) {
                Format(szCutOff, 100 * point.cutOff, 1);
                break;
            }
        }
    }
    char szMaxIhpSteam[VALUE_TEXT_SIZE];
    std::snprintf(szMaxIhpSteam, sizeof szMaxIhpSteam, "%s %%, %s lb/IHP hr", szCutOff,
                  szWaterRate);
    char szEngine[VALUE_TEXT_SIZE];
    std::snprintf(szEngine, sizeof szEngine, "%s%s",
                  run.inputs.superheated ? "superheated" : "saturated",
                  bCylinders ? ", by the cylinder model" : "");
    char szEvaporation[VALUE_TEXT_SIZE];
    char szShownEvaporation[FIELD_TEXT_SIZE];
    char szSteamTemp[FIELD_TEXT_SIZE];
    Format(szShownEvaporation, run.inputs.evaporationLbHr, 1);
    Format(szSteamTemp, run.dSteamTempC, 1);
    std::snprintf(szEvaporation, sizeof szEvaporation, "%s, steam at %s deg C", szShownEvaporation,
                  szSteamTemp);
    const BOOL bInputs =
        PrintPageLine("Performance at speed") && PrintPageLine("") &&
        PrintSpeedLine("Speed from (mph)", run.dFromMph) &&
        PrintSpeedLine("Speed to (mph)", run.dToMph) &&
        PrintSpeedLine("Speed step (mph)", run.dStepMph) &&
        PrintNumberLine("Factor of adhesion", run.inputs.adhesionFactor, 1) &&
        (bCylinders || PrintNumberLine("Water rate (lb/IHP hr)", run.inputs.waterRate, 1)) &&
        PrintValueLine("Engine", szEngine) &&
        (bCylinders ? PrintValueLine("Evaporation, s/heater (lb/hr)", szEvaporation)
                    : PrintNumberLine(run.bSuperheaterBoiler ? "Evaporation, s/heater (lb/hr)"
                                                             : "Evaporation (lb/hr)",
                                      run.inputs.evaporationLbHr, 1)) &&
        PrintNumberLine("Grate loading (lb/sq ft. hr)", run.dGrateLoading, 1);
    return bInputs &&
           PrintNumberLine("Nominal tractive effort (lb)", road.nominalTractiveEffortLb, 1) &&
           PrintValueLine("Factor of adhesion of design", szFactor) &&
           PrintValueLine("Greatest IHP", szMaxIhpLine) &&
           (!bCylinders || PrintValueLine("   cut-off, water rate", szMaxIhpSteam)) &&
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

// The headings and a first row stay together; the cylinder model's table has the cut-off and
// the water rate too.
BOOL PrintTableHeadings(void) {
    if (nPageLine + 2 > Pages.nLastSlot && nPageLine > 1 && !BreakPage()) {
        return FALSE;
    }
    const BOOL bCylinders = !LastSpeedRun.bSpeedFactors;
    char szLine[PAGE_LINE_SIZE];
    if (bCylinders) {
        std::snprintf(szLine, sizeof szLine, CYLINDER_ROW, "Speed", "Piston speed",
                      "Tractive effort", "IHP", "Cut-off", "Water rate", "Limit");
    } else {
        std::snprintf(szLine, sizeof szLine, "%8s %12s %16s %10s  %s", "Speed", "Piston speed",
                      "Tractive effort", "IHP", "Limit");
    }
    if (!PrintPageLine(szLine)) {
        return FALSE;
    }
    if (bCylinders) {
        std::snprintf(szLine, sizeof szLine, CYLINDER_ROW, "mph", "ft/min", "lb", "", "%",
                      "lb/IHP hr", "");
    } else {
        std::snprintf(szLine, sizeof szLine, "%8s %12s %16s", "mph", "ft/min", "lb");
    }
    return PrintPageLine(szLine);
}

BOOL PrintTable(const SpeedRun &run) {
    char szLine[PAGE_LINE_SIZE];
    char szRow[ROW_TEXT_SIZE];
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
        if (run.bSpeedFactors) {
            std::snprintf(szLine, sizeof szLine, "%8s %12s %16s %10s  %s", szSpeed, szPiston,
                          szEffort, szIhp, RoadLimitName(point.limit));
        } else {
            char szCutOff[FIELD_TEXT_SIZE];
            char szWaterRate[FIELD_TEXT_SIZE] = "";
            Format(szCutOff, 100 * point.cutOff, 1);
            if (std::isfinite(point.waterRate)) {
                Format(szWaterRate, point.waterRate, 2);
            }
            std::string limit = RoadLimitName(point.limit);
            if (point.throttled) {
                limit += " (throttled)";
            }
            std::snprintf(szRow, sizeof szRow, CYLINDER_ROW, szSpeed, szPiston, szEffort, szIhp,
                          szCutOff, szWaterRate, limit.c_str());
        }
        if (!PrintPageLine(run.bSpeedFactors ? szLine : szRow)) {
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
