// BOILERDLMSGPROC: the modal boiler performance dialog, which gathers the firing data, reads the
// locomotive's dimensions from the locomotive data dialog, runs the calculation and shows it.
#include "boilerdlg.h"

#include "boilercalc.h"
#include "boilerdl.h"
#include "boilerstate.h"
#include "fieldnumber.h"
#include "locofields.h"
#include "menurule.h"
#include "reportlines.h"
#include "selectdl.h"
#include "selectdlg.h"
#include "steamtable.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

HWND hDlgBoiler;
CompletedBoilerRun LastBoilerRun;

namespace {

constexpr char CAPTION[] = "Boiler calculation";
constexpr int LIST_TEXT_SIZE = 32;  // the names of the list have at most 31 characters
constexpr int FAILURE_TEXT_SIZE = 640;

void Tell(LPCSTR text) {
    MessageBox(hDlgBoiler, text, CAPTION, MB_OK | MB_ICONINFORMATION);
}

// The number of firetubes, held as the record holds a count; the count itself is tested, so
// 0.7 tubes are missing.
int16_t ReadTubeCount(BOOL *pbComplete) {
    const int16_t nTubes = ToCount(ReadFieldNumber(hDlgLocoCur, IDC_TUBES));
    if (nTubes == 0) {
        SetDlgItemText(hDlgLocoCur, IDC_TUBES, MISSING_MARK);
        *pbComplete = FALSE;
    }
    return nTubes;
}

// Every field is read, in this order, before anything is refused, so that each missing one is
// marked. A calorific value or grate loading of 0 leaves no heat to work with: both are
// required too.
BOOL ReadBoilerInputs(void) {
    BoilerInputs_t &in = BoilerInputs;
    const HWND hLoco = hDlgLocoCur;
    BOOL bComplete = TRUE;
    GetLocoOnScreenName(in.szName, sizeof in.szName);
    in.dPressure = ReadRequiredField(hLoco, IDC_PRESSURE, &bComplete);
    in.dGrateArea = ReadRequiredField(hLoco, IDC_GRATEAREA, &bComplete);
    in.nTubes = ReadTubeCount(&bComplete);
    in.dTubeLength = ReadRequiredField(hLoco, IDC_TUBELENGTH, &bComplete);
    in.dTubeBore = ReadRequiredField(hLoco, IDC_TUBEBORE, &bComplete);
    in.dFlueCount = ReadOptionalField(hLoco, IDC_FLUECOUNT, &bComplete);
    in.dFlueBore = ReadOptionalField(hLoco, IDC_FLUEBORE, &bComplete);
    in.dPassesPerFlue = ReadOptionalField(hLoco, IDC_PASSESPERFLUE, &bComplete);
    in.dElementOD = ReadOptionalField(hLoco, IDC_ELEMENTOD, &bComplete);
    in.dFireboxArea = ReadRequiredField(hLoco, IDC_FIREBOXAREA, &bComplete);
    in.dChokeDia = ReadRequiredField(hLoco, IDC_CHOKEDIA, &bComplete);
    in.dNozzleDia = ReadRequiredField(hLoco, IDC_NOZZLEDIA, &bComplete);
    in.dNozzleToChoke = ReadOptionalField(hLoco, IDC_NOZZLETOCHOKE, &bComplete);
    in.dCoalSize = ReadRequiredField(hDlgBoiler, IDC_COALSIZE, &bComplete);
    in.dFirebedDepth = ReadRequiredField(hDlgBoiler, IDC_FIREBEDDEPTH, &bComplete);
    in.dCalorificValue = ReadRequiredField(hDlgBoiler, IDC_CALORIFICVALUE, &bComplete);
    in.dGasFireRatio = ReadOptionalField(hDlgBoiler, IDC_GASFIRERATIO, &bComplete);
    in.dExcessAir = ReadOptionalField(hDlgBoiler, IDC_EXCESSAIR, &bComplete);
    in.dGrateLoading = ReadRequiredField(hDlgBoiler, IDC_GRATELOADING, &bComplete);
    return bComplete;
}

void SetSuggestedFiringData(HWND hDlg) {
    SetDlgItemText(hDlg, IDC_CALORIFICVALUE, SUGGESTED_CALORIFIC_VALUE);
    SetDlgItemText(hDlg, IDC_GASFIRERATIO, SUGGESTED_GAS_FIRE_RATIO);
    SetDlgItemText(hDlg, IDC_EXCESSAIR, SUGGESTED_EXCESS_AIR);
    SetDlgItemText(hDlg, IDC_GRATELOADING, SUGGESTED_GRATE_LOADING);
}

// What the calculations that build on the boiler's take from it.
void KeepCompletedBoilerRun(void) {
    std::memcpy(LastBoilerRun.szName, BoilerInputs.szName, sizeof LastBoilerRun.szName);
    LastBoilerRun.dEvaporationLbHr = LB_PER_HR_PER_KG_PER_S * BoilerResults.dEvaporation;
    LastBoilerRun.dGrateLoading = BoilerInputs.dGrateLoading;
    LastBoilerRun.bDone = TRUE;
}

// "Calculate": the results on screen and the report, which " ..and Results" then prints; or
// nothing changed when it did not run.
void CalculateAndShow(void) {
    if (!RunBoilerCalculation()) {
        return;
    }
    ShowBoilerResults();
    KeepCompletedBoilerRun();
    FetchSelectedName();
    BuildBoilerReport();
    BuildInputReport();
    EnableResultsCommand();
}

}  // namespace

void GetLocoOnScreenName(char *szName, size_t size) {
    char szText[LIST_TEXT_SIZE] = "";
    const LONG index = SendDlgItemMessage(hDlgLocoCur, IDC_LOCOLIST, CB_GETCURSEL, 0, 0);
    const LONG length = SendDlgItemMessage(hDlgLocoCur, IDC_LOCOLIST, CB_GETLBTEXTLEN,
                                           static_cast<WPARAM>(index), 0);
    if (index != CB_ERR && length >= 0 && length < LIST_TEXT_SIZE) {
        SendDlgItemMessage(hDlgLocoCur, IDC_LOCOLIST, CB_GETLBTEXT, static_cast<WPARAM>(index),
                           szText);
    }
    const size_t copied = std::min(std::strlen(szText), size - 1);
    std::memcpy(szName, szText, copied);
    szName[copied] = '\0';
}

const CompletedBoilerRun *BoilerRunOfLocoOnScreen(void) {
    char szName[sizeof LastBoilerRun.szName];
    GetLocoOnScreenName(szName, sizeof szName);
    if (!LastBoilerRun.bDone || szName[0] == '\0' ||
        std::strcmp(szName, LastBoilerRun.szName) != 0) {
        return nullptr;
    }
    return &LastBoilerRun;
}

INT16 RunBoilerCalculation(void) {
    if (!ReadBoilerInputs()) {
        Tell("Data missing at ????");
        return 0;
    }
    const ModelStatus status = CalculateBoilerPerformance();
    if (status == MODEL_STEAM_TABLE_UNREADABLE) {
        char szText[FAILURE_TEXT_SIZE];
        std::snprintf(szText, sizeof szText, "%s\n\n%s", ModelFailureText(status),
                      SteamTableFailure());
        Tell(szText);
        return 0;
    }
    if (status != MODEL_OK) {
        Tell(ModelFailureText(status));
        return 0;
    }
    return 1;
}

INT16 BoilerResultControl(BoilerResultKey key) {
    switch (key) {
        case BoilerResultKey::FireTemp:
            return IDC_FIRETEMP;
        case BoilerResultKey::Evaporation:
            return IDC_EVAPORATION;
        case BoilerResultKey::TubeInletTemp:
            return IDC_TUBEINLETTEMP;
        case BoilerResultKey::SmokeboxTemp:
            return IDC_SMOKEBOXTEMP;
        case BoilerResultKey::GasFlow:
            return IDC_GASFLOW;
        case BoilerResultKey::HeatToSteam:
            return IDC_HEATTOSTEAM;
        case BoilerResultKey::RadiantHeat:
            return IDC_RADIANTHEAT;
        case BoilerResultKey::ConvectiveHeat:
            return IDC_CONVECTIVEHEAT;
        case BoilerResultKey::FireboxVacuum:
            return IDC_FIREBOXVACUUM;
        case BoilerResultKey::SmokeboxVacuum:
            return IDC_SMOKEBOXVACUUM;
        case BoilerResultKey::BlastpipePressure:
            return IDC_BLASTPIPEPRESS;
        case BoilerResultKey::Efficiency:
            return IDC_EFFICIENCY;
        case BoilerResultKey::TubeReynolds:
            return IDC_TUBEREYNOLDS;
        case BoilerResultKey::Draught:
            return IDC_DRAUGHT;
    }
    return 0;  // not reached: every result has its control
}

void ShowBoilerResults(void) {
    ShownBoilerResult shown[SHOWN_BOILER_RESULTS];
    GetShownBoilerResults(BoilerResults, shown);
    for (const ShownBoilerResult &result : shown) {
        WriteFieldNumber(hDlgBoiler, BoilerResultControl(result.key), result.dValue,
                         result.nDecimals);
    }
}

BOOL BOILERDLMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    hDlgBoiler = hDlg;
    switch (message) {
        case WM_INITDIALOG:
            SetSuggestedFiringData(hDlg);
            return TRUE;

        case WM_CLOSE:
            PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
            return TRUE;

        case WM_COMMAND:
            switch (wParam) {
                case IDCANCEL:
                    EndDialog(hDlg, 0);
                    break;
                case IDC_CALCULATE:
                    CalculateAndShow();
                    break;
            }
            return TRUE;
    }
    return FALSE;
}
