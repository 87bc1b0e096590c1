// The report buffers and the builders that fill their fixed lines from the texts the dialogs
// show; they start empty and live for the whole program.
#include "reportlines.h"

#include "boilerdl.h"
#include "boilerdlg.h"
#include "selectdl.h"
#include "selectdlg.h"
#include "tractdl.h"
#include "tractdlg.h"

#include <cstdio>

char ReportLines[REPORT_LINE_COUNT][REPORT_LINE_SIZE];
char szReportHeader[REPORT_HEADER_SIZE];

namespace {

constexpr INT16 NUMBER_TEXT_SIZE = 12;   // at most 11 characters of a numeric field
constexpr INT16 COMMENT_TEXT_SIZE = 48;  // at most 47 characters of the comment
// The header's label of 22 characters and its two line feeds leave 35 for the name.
constexpr int HEADER_NAME_SIZE = REPORT_HEADER_SIZE - 22 - 2;

// One report line: its number, the label format with the field's text as "%s", the control
// whose text it shows and how much of that text is taken.
struct ReportField {
    int line;
    const char *format;
    INT16 control;
    INT16 textSize;
};

const ReportField INPUT_FIELDS[] = {
    {1, "Gauge (in)                       %s", IDC_GAUGE, NUMBER_TEXT_SIZE},
    {2, "Number of cylinders              %s", IDC_CYLINDERS, NUMBER_TEXT_SIZE},
    {3, "Cylinder diameter (in)           %s", IDC_CYLINDERBORE, NUMBER_TEXT_SIZE},
    {4, "Piston stroke (in)               %s", IDC_PISTONSTROKE, NUMBER_TEXT_SIZE},
    {5, "Driving wheel diameter (in)      %s", IDC_DRIVINGWHEELDIA, NUMBER_TEXT_SIZE},
    {6, "Chimney choke diameter (in)      %s", IDC_CHOKEDIA, NUMBER_TEXT_SIZE},
    {7, "Blast nozzle diameter (in)       %s", IDC_NOZZLEDIA, NUMBER_TEXT_SIZE},
    {8, "Nozzle to choke dim. (in)        %s", IDC_NOZZLETOCHOKE, NUMBER_TEXT_SIZE},
    {9, "Adhesive weight (lb)             %s", IDC_ADHESIVEWEIGHT, NUMBER_TEXT_SIZE},
    {10, "Working steam pressure (psig)    %s", IDC_PRESSURE, NUMBER_TEXT_SIZE},
    {11, "Grate area (sq in)               %s", IDC_GRATEAREA, NUMBER_TEXT_SIZE},
    {12, "Number of firetubes              %s", IDC_TUBES, NUMBER_TEXT_SIZE},
    {13, "I/Dia of firetubes(in)           %s", IDC_TUBEBORE, NUMBER_TEXT_SIZE},
    {14, "Length of firetubes (in)         %s", IDC_TUBELENGTH, NUMBER_TEXT_SIZE},
    {15, "No. of superheater flues         %s", IDC_FLUECOUNT, NUMBER_TEXT_SIZE},
    {16, "I/Dia of flues (in)              %s", IDC_FLUEBORE, NUMBER_TEXT_SIZE},
    {17, "No. of tube passes / flue        %s", IDC_PASSESPERFLUE, NUMBER_TEXT_SIZE},
    {18, "O/Dia of s/heater tubes (in)     %s", IDC_ELEMENTOD, NUMBER_TEXT_SIZE},
    {19, "Firebox surface area (sq in)     %s", IDC_FIREBOXAREA, NUMBER_TEXT_SIZE},
    {20, "Comment:      %s", IDC_COMMENT, COMMENT_TEXT_SIZE},
};

const ReportField BOILER_FIELDS[] = {
    {23, "Coal size (in)                   %s", IDC_COALSIZE, NUMBER_TEXT_SIZE},
    {24, "Firebed thickness (in)           %s", IDC_FIREBEDDEPTH, NUMBER_TEXT_SIZE},
    {25, "Calorific value (Btu/lb)         %s", IDC_CALORIFICVALUE, NUMBER_TEXT_SIZE},
    {26, "Ratio: Fluegas/Fire temp         %s", IDC_GASFIRERATIO, NUMBER_TEXT_SIZE},
    {27, "Excess air (%%)                   %s", IDC_EXCESSAIR, NUMBER_TEXT_SIZE},
    {28, "Grate loading (lb/sq ft. hr)     %s", IDC_GRATELOADING, NUMBER_TEXT_SIZE},
    {29, "Fire temperature (deg C)         %s", IDC_FIRETEMP, NUMBER_TEXT_SIZE},
    {30, "Evaporation rate (lb/hr)         %s", IDC_EVAPORATION, NUMBER_TEXT_SIZE},
    {31, "Gas temp. into tubes (deg C)     %s", IDC_TUBEINLETTEMP, NUMBER_TEXT_SIZE},
    {32, "Smokebox gas temp. (deg C)       %s", IDC_SMOKEBOXTEMP, NUMBER_TEXT_SIZE},
    {33, "Gas mass flow (lb/hr)            %s", IDC_GASFLOW, NUMBER_TEXT_SIZE},
    {34, "Heat to steam (kW)               %s", IDC_HEATTOSTEAM, NUMBER_TEXT_SIZE},
    {35, "Radiant heat to F/box (kW)       %s", IDC_RADIANTHEAT, NUMBER_TEXT_SIZE},
    {36, "Conv. heat to F/box (kW)         %s", IDC_CONVECTIVEHEAT, NUMBER_TEXT_SIZE},
    {37, "Firebox vacuum (in.water)        %s", IDC_FIREBOXVACUUM, NUMBER_TEXT_SIZE},
    {38, "Smokebox vacuum (in.water)       %s", IDC_SMOKEBOXVACUUM, NUMBER_TEXT_SIZE},
    {39, "Blastpipe pressure (psig)        %s", IDC_BLASTPIPEPRESS, NUMBER_TEXT_SIZE},
    {40, "Boiler Efficiency (%%)            %s", IDC_EFFICIENCY, NUMBER_TEXT_SIZE},
    {41, "Tube outlet Reynolds No.         %s", IDC_TUBEREYNOLDS, NUMBER_TEXT_SIZE},
    {42, "Calculated smokebox draught      %s", IDC_DRAUGHT, NUMBER_TEXT_SIZE},
};

const ReportField TRACTIVE_FIELDS[] = {
    {44, "Nominal Tractive Effort (lb)     %s", IDC_TRACTIVEEFFORT, NUMBER_TEXT_SIZE},
};

// Fills each line from its control; a text too long for the line is cut at the line's end.
template <size_t N>
void BuildReportLines(HWND hDlg, const ReportField (&fields)[N]) {
    for (const ReportField &field : fields) {
        char szText[COMMENT_TEXT_SIZE] = "";
        GetDlgItemText(hDlg, field.control, szText, field.textSize);
        std::snprintf(ReportLines[field.line], REPORT_LINE_SIZE, field.format, szText);
    }
}

template <size_t N>
void ClearReportLines(const ReportField (&fields)[N]) {
    for (const ReportField &field : fields) {
        ReportLines[field.line][0] = '\0';
    }
}

}  // namespace

void FetchSelectedName(void) {
    const LONG nIndex = SendDlgItemMessage(hDlgLocoCur, IDC_LOCOLIST, CB_GETCURSEL, 0, 0);
    SendDlgItemMessage(hDlgLocoCur, IDC_LOCOLIST, CB_GETLBTEXT, static_cast<WPARAM>(nIndex),
                       szSelectedName);
}

void BuildInputReport(void) {
    BuildReportLines(hDlgLocoCur, INPUT_FIELDS);
    // A name too long for the header is cut, so that its two line feeds stay.
    char szName[HEADER_NAME_SIZE] = "";
    std::snprintf(szName, sizeof szName, "%.*s", HEADER_NAME_SIZE - 1, szSelectedName);
    std::snprintf(szReportHeader, REPORT_HEADER_SIZE, "Name of Locomotive :  %s\n\n", szName);
}

void BuildBoilerReport(void) {
    BuildReportLines(hDlgBoiler, BOILER_FIELDS);
}

void BuildTractiveReport(void) {
    BuildReportLines(hDlgTract, TRACTIVE_FIELDS);
}

void ClearResultReport(void) {
    ClearReportLines(BOILER_FIELDS);
    ClearReportLines(TRACTIVE_FIELDS);
}
