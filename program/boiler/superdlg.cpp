// SUPERDLMSGPROC: the modal boiler with superheater dialog, which gathers the firing data as the
// boiler performance dialog does, runs the superheater model and shows its results.
#include "superdlg.h"

#include "boilerdl.h"
#include "boilerdlg.h"
#include "fieldnumber.h"
#include "menurule.h"
#include "superdl.h"
#include "steamtable.h"

#include <cstdio>
#include <cstring>

// Runs one calculation for each press of "Calculate": the fields are read into BoilerInputs, the
// model works from them and leaves SuperheaterResults, and these are shown and then copied into
// the two kept runs. The steps pass their data through globals, so their order matters. A refusal
// at the reading or in the model ends the chain with a message, and the result fields and kept
// runs stay as the last completed calculation left them. The kept runs outlive the dialog, so
// later calculations and the printed page can still use them after it closes.
HWND hDlgSuperheater;
// Static storage starts it zeroed, so bDone is FALSE until KeepCompletedRun sets it.
SuperheaterRun LastSuperheaterRun;

namespace {

constexpr char CAPTION[] = "Boiler calculation";
// Room for the model's message, a blank line and the steam table's reason; snprintf cuts a longer
// text to 639 characters.
constexpr int FAILURE_TEXT_SIZE = 640;

// The result fields, in the order of GetShownSuperheaterResults.
constexpr INT16 RESULT_CONTROLS[SHOWN_SUPERHEATER_RESULTS] = {
    IDC_SH_EVAPORATION,   IDC_SH_STEAMTEMP,     IDC_SH_SMOKEBOXTEMP,   IDC_SH_TUBEOUTLET,
    IDC_SH_FLUEOUTLET,    IDC_SH_FLUESHARE,     IDC_SH_EFFICIENCY,     IDC_SH_HEATTOSTEAM,
    IDC_SH_SUPERHEATHEAT, IDC_SH_FIREBOXVACUUM, IDC_SH_SMOKEBOXVACUUM, IDC_SH_DRAUGHT,
    IDC_SH_BLASTPIPEPRESS,
};

// The dialog owns the box and is disabled until it is answered. This relies on SUPERDLMSGPROC
// having stored the handle first.
void Tell(LPCSTR text) {
    MessageBox(hDlgSuperheater, text, CAPTION, MB_OK | MB_ICONINFORMATION);
}

// 1 when the calculation ran to the end; 0, with the user told why, when data was missing or
// the model refused.
INT16 RunSuperheaterCalculation(void) {
    if (!ReadBoilerDialogInputs(hDlgSuperheater)) {
        // Asked for only after the read, which marks the fields: MissingDataMessage reports on the
        // fields marked so far and then resets its note of a decimal comma.
        Tell(MissingDataMessage());
        return 0;
    }
    const SuperheaterStatus status = CalculateSuperheaterPerformance();
    // Tested before the general refusal, which would otherwise catch this status too and leave out
    // why the table could not be read.
    if (status == SUPERHEATER_STEAM_TABLE_UNREADABLE) {
        char szText[FAILURE_TEXT_SIZE];
        std::snprintf(szText, sizeof szText, "%s\n\n%s", SuperheaterError, SteamTableFailure());
        Tell(szText);
        return 0;
    }
    if (status != SUPERHEATER_OK) {
        Tell(SuperheaterError);
        return 0;
    }
    return 1;
}

// Index i ties a result to its control, so RESULT_CONTROLS and GetShownSuperheaterResults must
// keep the same order. The third result, for example, i = 2, goes to IDC_SH_SMOKEBOXTEMP.
void ShowSuperheaterResults(void) {
    ShownSuperheaterResult shown[SHOWN_SUPERHEATER_RESULTS];
    GetShownSuperheaterResults(SuperheaterResults, shown);
    for (int i = 0; i < SHOWN_SUPERHEATER_RESULTS; ++i) {
        WriteFieldNumber(hDlgSuperheater, RESULT_CONTROLS[i], shown[i].dValue, shown[i].nDecimals);
    }
}

// What the page prints and the calculations that build on the boiler's take.
void KeepCompletedRun(void) {
    SuperheaterRun &run = LastSuperheaterRun;
    // Copies the whole array, terminator included, so BoilerInputs.szName must be at least as long
    // as this one.
    std::memcpy(run.szName, BoilerInputs.szName, sizeof run.szName);
    run.inputs = BoilerInputs;
    run.results = SuperheaterResults;
    run.bDone = TRUE;
    std::memcpy(LastBoilerRun.szName, BoilerInputs.szName, sizeof LastBoilerRun.szName);
    // The model gives kg/s and the shared record holds lb/hr: 2 kg/s becomes about 15,873 lb/hr.
    // It is taken from the model's result and not from the field, whose text is rounded.
    LastBoilerRun.dEvaporationLbHr = LB_PER_HR_PER_KG_PER_S * SuperheaterResults.dEvaporation;
    LastBoilerRun.dGrateLoading = BoilerInputs.dGrateLoading;
    // The boiler performance dialog's calculation uses the same record, so this flag tells later
    // readers which of the two models the figures came from.
    LastBoilerRun.bSuperheater = TRUE;
    LastBoilerRun.bDone = TRUE;
    LastBoilerRun.inputs = BoilerInputs;
}

// Printing is enabled last, when there is a completed run for the page to show.
void CalculateAndShow(void) {
    if (!RunSuperheaterCalculation()) {
        return;
    }
    ShowSuperheaterResults();
    KeepCompletedRun();
    EnableSuperheaterPrintCommand();
}

}  // namespace

// The table is indexed directly, so i must lie between 0 and SHOWN_SUPERHEATER_RESULTS - 1; 0
// gives IDC_SH_EVAPORATION.
INT16 SuperheaterResultControl(int i) {
    return RESULT_CONTROLS[i];
}

// The pointer is to the global itself, so the next completed calculation changes what it points
// to.
const SuperheaterRun *SuperheaterRunOfLocoOnScreen(void) {
    char szName[sizeof LastSuperheaterRun.szName];
    GetLocoOnScreenName(szName, sizeof szName);
    // An empty name means that no usable selection exists, and it must not match a run kept under
    // an empty name. The comparison is exact, upper and lower case included.
    if (!LastSuperheaterRun.bDone || szName[0] == '\0' ||
        std::strcmp(szName, LastSuperheaterRun.szName) != 0) {
        return nullptr;
    }
    return &LastSuperheaterRun;
}

BOOL SUPERDLMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    // Stored before the switch because the calculation, the message box and the result fields all
    // reach the dialog through this global.
    hDlgSuperheater = hDlg;
    switch (message) {
        case WM_INITDIALOG:
            SetSuggestedFiringData(hDlg);
            return TRUE;

        case WM_CLOSE:
            // Closing goes through the same IDCANCEL branch as cancelling, so EndDialog is called
            // in one place.
            PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
            return TRUE;

        case WM_COMMAND:
            // In 16-bit Windows wParam is the control number alone, the notification code being in
            // lParam, so it can be compared whole.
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
    // FALSE leaves the message to the dialog manager's default handling.
    return FALSE;
}
