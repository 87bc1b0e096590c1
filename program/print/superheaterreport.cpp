// PrintSuperheaterReport: the page of the last boiler with superheater calculation, its lines
// in the report's "label  value" form.
#include "superheaterreport.h"

#include "fieldtext.h"
#include "printjob.h"
#include "reportlines.h"
#include "superdlg.h"

#include <cstdio>

namespace {

constexpr int PAGE_LINE_SIZE = 160;  // more than the widest line the page has room for

struct InputLine {
    const char *label;
    double value;
    INT16 nDecimals;
};

BOOL PrintValueLine(LPCSTR label, double value, INT16 nDecimals) {
    char szValue[FIELD_TEXT_SIZE];
    FormatFieldNumber(value, nDecimals, szValue);
    char szLine[PAGE_LINE_SIZE];
    std::snprintf(szLine, sizeof szLine, "%-33s%s", label, szValue);
    return PrintReportLine(szLine);
}

BOOL PrintInputs(const BoilerInputs_t &in) {
    // clang-format off
    const InputLine lines[] = {
        {"Working steam pressure (psig)",  in.dPressure,       1},
        {"Grate area (sq in)",             in.dGrateArea,      1},
        {"Number of firetubes",            static_cast<double>(in.nTubes), 0},
        {"Length of firetubes (in)",       in.dTubeLength,     3},
        {"I/Dia of firetubes (in)",        in.dTubeBore,       3},
        {"Firebox surface area (sq in)",   in.dFireboxArea,    1},
        {"Chimney choke diameter (in)",    in.dChokeDia,       3},
        {"Blast nozzle diameter (in)",     in.dNozzleDia,      3},
        {"Number of superheater flues",    in.dFlueCount,      1},
        {"I/Dia of superheater flues (in)", in.dFlueBore,      3},
        {"Element passes per flue",        in.dPassesPerFlue,  1},
        {"O/Dia of elements (in)",         in.dElementOD,      3},
        {"Coal size (in)",                 in.dCoalSize,       2},
        {"Firebed thickness (in)",         in.dFirebedDepth,   2},
        {"Calorific value (Btu/lb)",       in.dCalorificValue, 1},
        {"Ratio: fluegas/fire temp.",      in.dGasFireRatio,   2},
        {"Excess air (%)",                 in.dExcessAir,      1},
        {"Grate loading (lb/sq ft hr)",    in.dGrateLoading,   1},
    };
    // clang-format on
    if (!PrintReportLine("Boiler with superheater: inputs") || !PrintReportLine("")) {
        return FALSE;
    }
    for (const InputLine &line : lines) {
        if (!PrintValueLine(line.label, line.value, line.nDecimals)) {
            return FALSE;
        }
    }
    return PrintReportLine("");
}

BOOL PrintResults(const SuperheaterResults_t &results) {
    if (!PrintReportLine("Results of the superheater model") || !PrintReportLine("")) {
        return FALSE;
    }
    ShownSuperheaterResult shown[SHOWN_SUPERHEATER_RESULTS];
    GetShownSuperheaterResults(results, shown);
    for (const ShownSuperheaterResult &result : shown) {
        if (!PrintValueLine(result.szLabel, result.dValue, result.nDecimals)) {
            return FALSE;
        }
    }
    return TRUE;
}

}  // namespace

INT16 PrintSuperheaterReport(HWND hWnd) {
    FetchSelectedName();
    BuildInputReport();
    if (!StartPrintJob(hWnd)) {
        return 0;
    }
    const SuperheaterRun &run = LastSuperheaterRun;
    if (PrintInputs(run.inputs)) {
        PrintResults(run.results);
    }
    return FinishPrintJob(hWnd);
}
