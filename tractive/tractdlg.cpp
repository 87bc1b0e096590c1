// TRACTDLMSGPROC: not built yet.
#include "tractdlg.h"

HWND hDlgTract;
double dWheelDia;
double dCylinders;
double dCylBore;
double dStroke;

BOOL TRACTDLMSGPROC(HWND hDlg, UINT, WPARAM, LPARAM) {
    hDlgTract = hDlg;
    return FALSE;
}
