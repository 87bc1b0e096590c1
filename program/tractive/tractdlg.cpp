// TRACTDLMSGPROC: the modal tractive effort dialog, which calculates the nominal tractive effort
// of the locomotive on screen in the locomotive data dialog.
#include "tractdlg.h"

#include "boilerstate.h"
#include "fieldnumber.h"
#include "menurule.h"
#include "reportlines.h"
#include "selectdl.h"
#include "selectdlg.h"
#include "tractcalc.h"
#include "tractdl.h"

HWND hDlgTract;
double dWheelDia;
double dCylinders;
double dCylBore;
double dStroke;

namespace {

// Where the number of each input is kept.
double *TractiveValue(LocoFieldKey key) {
    switch (key) {
        case LocoFieldKey::Pressure:
            return &BoilerInputs.dPressure;
        case LocoFieldKey::DrivingWheelDia:
            return &dWheelDia;
        case LocoFieldKey::Cylinders:
            return &dCylinders;
        case LocoFieldKey::CylinderBore:
            return &dCylBore;
        case LocoFieldKey::PistonStroke:
            return &dStroke;
        default:
            return nullptr;  // no input of this calculation
    }
}

// Reads every input field, in the order of TRACTIVE_INPUTS; each that reads 0 is marked "????"
// there. TRUE when none did.
BOOL ReadTractiveInputs(void) {
    BOOL bDataPresent = TRUE;
    for (const LocoFieldKey key : TRACTIVE_INPUTS) {
        const double value = ReadRequiredField(hDlgLocoCur, LocoFieldControl(key), &bDataPresent);
        if (double *kept = TractiveValue(key); kept != nullptr) {
            *kept = value;
        }
    }
    return bDataPresent;
}

// "Calculate Tractive Effort": the mean effective pressure and the tractive effort from the
// fields as they stand, then the report lines of both dialogs, which " ..and Results" then
// prints.
void CalculateTractiveEffort(HWND hDlg) {
    if (!ReadTractiveInputs()) {
        MessageBox(hDlgLocoCur, MissingDataMessage(), "Tractive Effort calculation",
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    const double dMep = MeanEffectivePressure(BoilerInputs.dPressure);
    WriteFieldNumber(hDlg, IDC_MEP, dMep, 1);
    const double dTractiveEffort =
        NominalTractiveEffort(dCylinders, dCylBore, dStroke, dWheelDia, dMep);
    WriteFieldNumber(hDlg, IDC_TRACTIVEEFFORT, dTractiveEffort, 1);
    FetchSelectedName();
    BuildTractiveReport();
    BuildInputReport();
    EnableResultsCommand();
}

}  // namespace

BOOL TRACTDLMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM) {
    hDlgTract = hDlg;
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;

        case WM_CLOSE:
            PostMessage(hDlg, WM_COMMAND, IDCANCEL, 0);
            return TRUE;

        case WM_COMMAND:
            switch (wParam) {
                case IDCANCEL:
                    EndDialog(hDlg, 0);
                    break;
                case IDC_CALCTRACTIVE:
                    CalculateTractiveEffort(hDlg);
                    break;
            }
            return TRUE;
    }
    return FALSE;
}
