// SPEEDDLMSGPROC: the modal performance at speed dialog, which calculates the tractive effort
// and IHP of the locomotive on screen against speed, by the cylinder model with the boiler side
// of the second boiler model at the firing data of its last boiler calculation, or by the
// builders' speed factors with that calculation's evaporation, and draws them.
#include "speeddlg.h"

#include "boilerdlg.h"
#include "cylindermodel.h"
#include "fieldnumber.h"
#include "menurule.h"
#include "selectdl.h"
#include "selectdlg.h"
#include "speeddl.h"
#include "superheatermodel.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

HWND hDlgSpeed;
SpeedRun LastSpeedRun;
BOOL bSpeedRunDone;

namespace {

constexpr char CAPTION[] = "Performance at Speed calculation";
constexpr char SUGGESTED_FROM[] = "0";
constexpr char SUGGESTED_TO[] = "90";
constexpr char SUGGESTED_STEP[] = "5";
constexpr char SUGGESTED_ADHESION_FACTOR[] = "4.0";
constexpr INT16 WATER_RATE_DECIMALS = 1;
constexpr int LIMITS_TEXT_SIZE = 128;

BOOL bChartShown;  // the chart is of a calculation made in this opening of the dialog
BOOL bSpeedDlgOpen;

void Tell(LPCSTR text) {
    MessageBox(hDlgSpeed, text, CAPTION, MB_OK | MB_ICONINFORMATION);
}

BOOL IsSuperheated(HWND hDlg) {
    return IsDlgButtonChecked(hDlg, IDC_SUPERHEATED) != 0 ? TRUE : FALSE;
}

BOOL BySpeedFactors(HWND hDlg) {
    return IsDlgButtonChecked(hDlg, IDC_SPEEDFACTORS) != 0 ? TRUE : FALSE;
}

// The water rate and the kind of engine belong to the speed factors.
void EnableSpeedFactorFields(HWND hDlg) {
    const BOOL bFactors = BySpeedFactors(hDlg);
    EnableWindow(GetDlgItem(hDlg, IDC_WATERRATE), bFactors);
    EnableWindow(GetDlgItem(hDlg, IDC_SUPERHEATED), bFactors);
}

void WriteWaterRate(HWND hDlg, BOOL bSuperheated) {
    const double dPressure = ReadFieldNumber(hDlgLocoCur, IDC_PRESSURE);
    WriteFieldNumber(hDlg, IDC_WATERRATE, DefaultWaterRate(dPressure, bSuperheated != FALSE),
                     WATER_RATE_DECIMALS);
}

// The suggestions; superheated when the design has superheater flues.
void SetSuggestedInputs(HWND hDlg) {
    SetDlgItemText(hDlg, IDC_SPEEDFROM, SUGGESTED_FROM);
    SetDlgItemText(hDlg, IDC_SPEEDTO, SUGGESTED_TO);
    SetDlgItemText(hDlg, IDC_SPEEDSTEP, SUGGESTED_STEP);
    SetDlgItemText(hDlg, IDC_ADHESIONFACTOR, SUGGESTED_ADHESION_FACTOR);
    const BOOL bSuperheated = ReadFieldNumber(hDlgLocoCur, IDC_FLUECOUNT) > 0 ? TRUE : FALSE;
    CheckDlgButton(hDlg, IDC_SUPERHEATED, bSuperheated);
    WriteWaterRate(hDlg, bSuperheated);
    CheckDlgButton(hDlg, IDC_SPEEDFACTORS, FALSE);
    EnableSpeedFactorFields(hDlg);
}

// The check box changed: a water rate still at the suggestion for the other kind of engine
// follows it; one the user typed stays.
void FollowSuperheat(HWND hDlg) {
    const BOOL bSuperheated = IsSuperheated(hDlg);
    const double dPressure = ReadFieldNumber(hDlgLocoCur, IDC_PRESSURE);
    char szOther[FIELD_TEXT_SIZE];
    FormatFieldNumber(DefaultWaterRate(dPressure, bSuperheated == FALSE), WATER_RATE_DECIMALS,
                      szOther);
    char szShown[FIELD_TEXT_SIZE] = "";
    GetDlgItemText(hDlg, IDC_WATERRATE, szShown, sizeof szShown);
    if (std::strcmp(szShown, szOther) == 0) {
        WriteWaterRate(hDlg, bSuperheated);
    }
}

struct SpeedInputs {
    RoadInputs road;
    double dFrom, dTo, dStep;
    BOOL bSpeedFactors;
};

// Every field is read before anything is refused, so that each missing one is marked: the
// five dimensions of the nominal effort, the adhesive weight (0: no adhesion limit), then this
// dialog's own. A speed range may start at 0.
BOOL ReadSpeedInputs(HWND hDlg, SpeedInputs *in) {
    const HWND hLoco = hDlgLocoCur;
    BOOL bComplete = TRUE;
    in->road.pressurePsig = ReadRequiredField(hLoco, IDC_PRESSURE, &bComplete);
    in->road.wheelDiaIn = ReadRequiredField(hLoco, IDC_DRIVINGWHEELDIA, &bComplete);
    in->road.cylinders = ReadRequiredField(hLoco, IDC_CYLINDERS, &bComplete);
    in->road.boreIn = ReadRequiredField(hLoco, IDC_CYLINDERBORE, &bComplete);
    in->road.strokeIn = ReadRequiredField(hLoco, IDC_PISTONSTROKE, &bComplete);
    in->road.adhesiveWeightLb = ReadOptionalField(hLoco, IDC_ADHESIVEWEIGHT, &bComplete);
    in->dFrom = ReadOptionalField(hDlg, IDC_SPEEDFROM, &bComplete);
    in->dTo = ReadRequiredField(hDlg, IDC_SPEEDTO, &bComplete);
    in->dStep = ReadRequiredField(hDlg, IDC_SPEEDSTEP, &bComplete);
    in->road.adhesionFactor = ReadRequiredField(hDlg, IDC_ADHESIONFACTOR, &bComplete);
    in->bSpeedFactors = BySpeedFactors(hDlg);
    if (in->bSpeedFactors) {
        in->road.waterRate = ReadRequiredField(hDlg, IDC_WATERRATE, &bComplete);
        in->road.superheated = IsSuperheated(hDlg) != FALSE;
    }
    return bComplete;
}

// What the calculation cannot work with, in the user's words; nullptr when it can.
LPCSTR RefusalOf(const SpeedInputs &in) {
    const RoadInputs &r = in.road;
    if (r.pressurePsig < 0 || r.wheelDiaIn < 0 || r.cylinders < 0 || r.boreIn < 0 ||
        r.strokeIn < 0 || r.adhesiveWeightLb < 0) {
        return "The dimensions of the engine must be above 0";
    }
    if (r.adhesionFactor < 0 || (in.bSpeedFactors && r.waterRate < 0)) {
        return "The factor of adhesion and the water rate must be above 0";
    }
    if (in.dFrom < 0 || !(in.dTo >= in.dFrom) || !(in.dStep > 0)) {
        return "The speeds must run from 0 mph or above up to a higher speed, by a step above 0";
    }
    // Counted only once the count is known to be small: a range of 1e300 mph has no int count.
    if ((in.dTo - in.dFrom) / in.dStep >= MAX_ROAD_SPEEDS ||
        RoadSpeedCount(in.dFrom, in.dTo, in.dStep) > MAX_ROAD_SPEEDS) {
        return "A calculation takes at most 200 speeds: make the step larger";
    }
    return nullptr;
}

// The results' caption, naming the boiler calculation whose evaporation they take.
LPCSTR BoilerModelCaption(const SpeedRun &run) {
    return run.bSuperheaterBoiler ? "Results, boiler with superheater"
                                  : "Results, boiler performance";
}

void ShowSpeedResults(HWND hDlg, const SpeedRun &run) {
    const RoadPerformance &road = run.road;
    WriteFieldNumber(hDlg, IDC_NOMINALEFFORT, road.nominalTractiveEffortLb, 1);
    if (road.hasAdhesionLimit) {
        WriteFieldNumber(hDlg, IDC_FACTOROFADHESION, road.factorOfAdhesion, 2);
    } else {
        SetDlgItemText(hDlg, IDC_FACTOROFADHESION, "none");
    }
    WriteFieldNumber(hDlg, IDC_MAXIHP, road.maxIhp, 1);
    char szText[LIMITS_TEXT_SIZE];
    FormatSpeed(road.maxIhpSpeedMph, szText);
    SetDlgItemText(hDlg, IDC_MAXIHPSPEED, szText);
    SetDlgItemText(hDlg, IDC_MAXIHPCUTOFF, "");
    SetDlgItemText(hDlg, IDC_STEAMTEMPUSED, "");
    if (run.bSpeedFactors) {
        WriteFieldNumber(hDlg, IDC_MAXIHPWATERRATE, run.inputs.waterRate, 1);
    } else {
        // Where the greatest IHP is 0 no speed gives power: no cut-off or water rate of it.
        for (const RoadPoint &point : road.points) {
            if (road.maxIhp > 0 && point.speedMph == road.maxIhpSpeedMph) {
                WriteFieldNumber(hDlg, IDC_MAXIHPCUTOFF, 100 * point.cutOff, 1);
                break;
            }
        }
        if (std::isfinite(road.maxIhpWaterRate)) {
            WriteFieldNumber(hDlg, IDC_MAXIHPWATERRATE, road.maxIhpWaterRate, 2);
        } else {
            SetDlgItemText(hDlg, IDC_MAXIHPWATERRATE, "");
        }
        WriteFieldNumber(hDlg, IDC_STEAMTEMPUSED, run.dSteamTempC, 1);
    }
    WriteFieldNumber(hDlg, IDC_EVAPORATIONUSED, run.inputs.evaporationLbHr, 1);
    WriteFieldNumber(hDlg, IDC_GRATELOADINGUSED, run.dGrateLoading, 1);
    SetDlgItemText(hDlg, IDC_SPEEDRESULTS, BoilerModelCaption(run));
    FormatLimitSpeeds(road, szText, sizeof szText);
    SetDlgItemText(hDlg, IDC_LIMITSPEEDS, szText);
}

// The context's units to a pixel of the client area: more than 1 where the screen has finer
// pixels than the client area counts.
double ContextScale(HWND hDlg, HDC hdc) {
    RECT rcClient;
    GetClientRect(hDlg, &rcClient);
    return rcClient.right > 0 ? static_cast<double>(GetDeviceCaps(hdc, HORZRES)) / rcClient.right
                              : 1;
}

// The client rectangle of the chart: inside the frame of its group, below the group's title.
void GetChartRect(HWND hDlg, RECT *rect) {
    const HWND hFrame = GetDlgItem(hDlg, IDC_SPEEDCHART);
    GetWindowRect(hFrame, rect);
    POINT topLeft = {rect->left, rect->top};
    POINT bottomRight = {rect->right, rect->bottom};
    ScreenToClient(hDlg, &topLeft);
    ScreenToClient(hDlg, &bottomRight);
    const HDC hdc = GetDC(hDlg);
    const INT16 nTextHeight = static_cast<INT16>(
        std::lround(HIWORD(GetTextExtent(hdc, "0", 1)) / ContextScale(hDlg, hdc)));
    ReleaseDC(hDlg, hdc);
    const INT16 nMargin = static_cast<INT16>(nTextHeight / 2);
    *rect = {static_cast<INT16>(topLeft.x + nMargin),
             static_cast<INT16>(topLeft.y + nTextHeight + nMargin / 2),
             static_cast<INT16>(bottomRight.x - nMargin),
             static_cast<INT16>(bottomRight.y - nMargin)};
}

const INT16 RESULT_FIELDS[] = {IDC_NOMINALEFFORT,   IDC_FACTOROFADHESION, IDC_MAXIHP,
                               IDC_MAXIHPSPEED,     IDC_MAXIHPCUTOFF,     IDC_MAXIHPWATERRATE,
                               IDC_EVAPORATIONUSED, IDC_STEAMTEMPUSED,    IDC_GRATELOADINGUSED,
                               IDC_LIMITSPEEDS};

void ShowDesignName(HWND hDlg) {
    char szName[SPEED_RUN_NAME_SIZE];
    GetLocoOnScreenName(szName, sizeof szName);
    SetDlgItemText(hDlg, IDC_SPEEDDESIGN, szName);
}

// Results and a chart of another design than the one on screen are taken away.
void ForgetOtherDesignResults(HWND hDlg) {
    if (!bChartShown || IsSpeedRunOfLocoOnScreen()) {
        return;
    }
    for (INT16 id : RESULT_FIELDS) {
        SetDlgItemText(hDlg, id, "");
    }
    SetDlgItemText(hDlg, IDC_SPEEDRESULTS, "Results");
    bChartShown = FALSE;
    RECT rcChart;
    GetChartRect(hDlg, &rcChart);
    InvalidateRect(hDlg, &rcChart, TRUE);
}

// The second boiler model at the firing data of the boiler calculation, then the cylinder model
// at each speed and at the chart's; FALSE, having said why, when either fails.
BOOL CalculateByCylinders(const CompletedBoilerRun &boiler, SpeedInputs &in, SpeedRun *run) {
    const BoilerInputs_t shown = BoilerInputs;
    BoilerInputs = boiler.inputs;
    const SuperheaterStatus status = CalculateSuperheaterPerformance();
    BoilerInputs = shown;
    if (status != SUPERHEATER_OK) {
        Tell((std::string("boiler: ") + SuperheaterError).c_str());
        return FALSE;
    }
    const HWND hLoco = hDlgLocoCur;
    CylinderDesign design;
    design.cylinders = in.road.cylinders;
    design.boreIn = in.road.boreIn;
    design.strokeIn = in.road.strokeIn;
    design.wheelDiaIn = in.road.wheelDiaIn;
    design.pressurePsig = in.road.pressurePsig;
    design.adhesiveWeightLb = in.road.adhesiveWeightLb;
    design.nozzleDiaIn = ReadFieldNumber(hLoco, IDC_NOZZLEDIA);
    design.flueCount = ReadFieldNumber(hLoco, IDC_FLUECOUNT);
    design.evaporationLbHr = LB_PER_HR_PER_KG_PER_S * SuperheaterResults.dEvaporation;
    design.steamTempC = SuperheaterResults.dSteamTemp;
    design.outletEnthalpy = SuperheaterResults.dSteamEnthalpy;
    CylinderAssumptions assumptions;
    assumptions.adhesion = in.road.adhesionFactor;
    CylinderRoad road = CalculateCylinderRoad(design, assumptions, in.dFrom, in.dTo, in.dStep);
    if (!road.error.empty()) {
        Tell(road.error.c_str());
        return FALSE;
    }
    in.road.evaporationLbHr = design.evaporationLbHr;
    in.road.superheated = road.superheated;
    run->road = std::move(road.road);
    run->dSteamTempC = design.steamTempC;
    run->bSuperheatedSteam = road.superheated ? TRUE : FALSE;
    const double span = in.dTo - in.dFrom;
    if (span > 0) {
        CylinderRoad chart = CalculateCylinderRoad(design, assumptions, in.dFrom, in.dTo,
                                                   span / SPEED_CHART_SAMPLES);
        run->chart = chart.error.empty() ? std::move(chart.road) : run->road;
    } else {
        run->chart = run->road;
    }
    return TRUE;
}

// "Calculate": the performance from the fields as they stand and the evaporation of the
// design's last boiler calculation; one message when it cannot run.
void CalculateSpeeds(HWND hDlg) {
    ForgetOtherDesignResults(hDlg);
    SpeedInputs in;
    if (!ReadSpeedInputs(hDlg, &in)) {
        Tell(MissingDataMessage());
        return;
    }
    const CompletedBoilerRun *boiler = BoilerRunOfLocoOnScreen();
    if (boiler == nullptr || !(boiler->dEvaporationLbHr > 0)) {
        Tell("Calculate the boiler performance of this design first: its evaporation sets the "
             "boiler's limit");
        return;
    }
    if (LPCSTR refusal = RefusalOf(in)) {
        Tell(refusal);
        return;
    }
    SpeedRun run{};
    std::memcpy(run.szName, boiler->szName, sizeof run.szName);
    run.dFromMph = in.dFrom;
    run.dToMph = in.dTo;
    run.dStepMph = in.dStep;
    run.dGrateLoading = boiler->dGrateLoading;
    run.bSpeedFactors = in.bSpeedFactors;
    // The cylinder model's boiler side is the superheater model's whatever the calculation.
    run.bSuperheaterBoiler = in.bSpeedFactors ? boiler->bSuperheater : TRUE;
    if (in.bSpeedFactors) {
        in.road.evaporationLbHr = boiler->dEvaporationLbHr;
        run.road = CalculateRoadPerformance(in.road, in.dFrom, in.dTo, in.dStep);
    } else if (!CalculateByCylinders(*boiler, in, &run)) {
        return;
    }
    run.inputs = in.road;
    LastSpeedRun = std::move(run);
    bSpeedRunDone = TRUE;
    bChartShown = TRUE;
    ShowSpeedResults(hDlg, LastSpeedRun);
    RECT rcChart;
    GetChartRect(hDlg, &rcChart);
    InvalidateRect(hDlg, &rcChart, TRUE);
    EnableSpeedPrintCommand();
}

void PaintChart(HWND hDlg) {
    PAINTSTRUCT ps;
    const HDC hdc = BeginPaint(hDlg, &ps);
    if (bChartShown) {
        RECT rcChart;
        GetChartRect(hDlg, &rcChart);
        const double scale = ContextScale(hDlg, hdc);
        const auto units = [scale](INT16 pixels) {
            return static_cast<INT16>(std::lround(pixels * scale));
        };
        const RECT rcDrawn = {units(rcChart.left), units(rcChart.top), units(rcChart.right),
                              units(rcChart.bottom)};
        DrawSpeedChart(hdc, &rcDrawn, LastSpeedRun);
    }
    EndPaint(hDlg, &ps);
}

}  // namespace

void FormatSpeed(double dMph, char *szText) {
    FormatFieldNumber(dMph, 1, szText);
    const size_t length = std::strlen(szText);
    if (length > 2 && std::strcmp(szText + length - 2, ".0") == 0) {
        szText[length - 2] = '\0';
    }
}

void FormatLimitSpeeds(const RoadPerformance &road, char *szText, int nSize) {
    szText[0] = '\0';
    size_t used = 0;
    for (size_t i = 0; i < road.points.size(); ++i) {
        if (i > 0 && road.points[i].limit == road.points[i - 1].limit) {
            continue;
        }
        char szSpeed[FIELD_TEXT_SIZE];
        FormatSpeed(road.points[i].speedMph, szSpeed);
        const int written =
            std::snprintf(szText + used, static_cast<size_t>(nSize) - used, "%s%s %s",
                          used > 0 ? ", " : "", RoadLimitName(road.points[i].limit), szSpeed);
        if (written < 0 || used + static_cast<size_t>(written) >= static_cast<size_t>(nSize)) {
            return;
        }
        used += static_cast<size_t>(written);
    }
}

BOOL IsSpeedRunOfLocoOnScreen(void) {
    char szName[SPEED_RUN_NAME_SIZE];
    GetLocoOnScreenName(szName, sizeof szName);
    return bSpeedRunDone && szName[0] != '\0' && std::strcmp(szName, LastSpeedRun.szName) == 0
               ? TRUE
               : FALSE;
}

void FollowLocoOnScreen(void) {
    if (bSpeedDlgOpen) {
        ShowDesignName(hDlgSpeed);
        ForgetOtherDesignResults(hDlgSpeed);
    }
}

BOOL SPEEDDLMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    hDlgSpeed = hDlg;
    switch (message) {
        case WM_INITDIALOG:
            bChartShown = FALSE;
            bSpeedDlgOpen = TRUE;
            ShowDesignName(hDlg);
            SetSuggestedInputs(hDlg);
            return TRUE;

        case WM_PAINT:
            PaintChart(hDlg);
            return TRUE;

        case WM_CLOSE:
            PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
            return TRUE;

        case WM_COMMAND:
            switch (wParam) {
                case IDCANCEL:
                    bSpeedDlgOpen = FALSE;
                    EndDialog(hDlg, 0);
                    break;
                case IDC_SUPERHEATED:
                    FollowSuperheat(hDlg);
                    break;
                case IDC_SPEEDFACTORS:
                    EnableSpeedFactorFields(hDlg);
                    break;
                case IDC_CALCSPEED:
                    CalculateSpeeds(hDlg);
                    break;
            }
            return TRUE;
    }
    return FALSE;
}
