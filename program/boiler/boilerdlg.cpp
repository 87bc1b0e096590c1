// BOILERDLMSGPROC: the modal boiler performance dialog, which gathers the firing data, reads the
// locomotive's dimensions from the locomotive data dialog, runs the calculation and shows it.
#include "boilerdlg.h"

#include "boilercalc.h"
#include "boilerdl.h"
#include "boilerinputs.h"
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

// The boiler dialog's field of each firing input.
INT16 FiringControl(FiringInput firing) {
    switch (firing) {
        case FIRING_COAL:
            return IDC_COALSIZE;
        case FIRING_DEPTH:
            return IDC_FIREBEDDEPTH;
        case FIRING_CV:
            return IDC_CALORIFICVALUE;
        case FIRING_RATIO:
            return IDC_GASFIRERATIO;
        case FIRING_EXCESS:
            return IDC_EXCESSAIR;
        case FIRING_LOADING:
        case FIRING_INPUTS:
            break;
    }
    return IDC_GRATELOADING;
}

// The number of firetubes, held as the record holds a count; the count itself is tested, so
// 0.7 tubes are missing.
double ReadTubeCount(HWND hDlg, INT16 id, BOOL *pbComplete) {
    const int16_t nTubes = ToCount(ReadFieldNumber(hDlg, id));
    if (nTubes == 0) {
        MarkMissingField(hDlg, id, pbComplete);
    }
    return nTubes;
}

}  // namespace

BOOL ReadBoilerDialogInputs(HWND hDlgFiring) {
    BoilerInputs_t &in = BoilerInputs;
    BOOL bComplete = TRUE;
    GetLocoOnScreenName(in.szName, sizeof in.szName);
    for (const BoilerInput &input : BOILER_INPUTS) {
        const HWND hDlg = input.fromRecord ? hDlgLocoCur : hDlgFiring;
        const INT16 id =
            input.fromRecord ? LocoFieldControl(input.field) : FiringControl(input.firing);
        double value;
        if (input.fromRecord && input.field == LocoFieldKey::Tubes) {
            value = ReadTubeCount(hDlg, id, &bComplete);
        } else if (input.required) {
            value = ReadRequiredField(hDlg, id, &bComplete);
        } else {
            value = ReadOptionalField(hDlg, id, &bComplete);
        }
        SetBoilerInput(in, input, value);
    }
    return bComplete;
}

void SetSuggestedFiringData(HWND hDlg) {
    SetDlgItemText(hDlg, IDC_CALORIFICVALUE, SUGGESTED_CALORIFIC_VALUE);
    SetDlgItemText(hDlg, IDC_GASFIRERATIO, SUGGESTED_GAS_FIRE_RATIO);
    SetDlgItemText(hDlg, IDC_EXCESSAIR, SUGGESTED_EXCESS_AIR);
    SetDlgItemText(hDlg, IDC_GRATELOADING, SUGGESTED_GRATE_LOADING);
}

namespace {

// What the calculations that build on the boiler's take from it.
void KeepCompletedBoilerRun(void) {
    std::memcpy(LastBoilerRun.szName, BoilerInputs.szName, sizeof LastBoilerRun.szName);
    LastBoilerRun.dEvaporationLbHr = LB_PER_HR_PER_KG_PER_S * BoilerResults.dEvaporation;
    LastBoilerRun.dGrateLoading = BoilerInputs.dGrateLoading;
    LastBoilerRun.bSuperheater = FALSE;
    LastBoilerRun.bDone = TRUE;
    LastBoilerRun.inputs = BoilerInputs;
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
    if (!ReadBoilerDialogInputs(hDlgBoiler)) {
        Tell(MissingDataMessage());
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
