// BOILERDLMSGPROC: not built yet.
#include "boilerdlg.h"

HWND hDlgBoiler;

BOOL BOILERDLMSGPROC(HWND hDlg, UINT, WPARAM, LPARAM) {
    hDlgBoiler = hDlg;
    return FALSE;
}

INT16 RunBoilerCalculation(void) { return 0; }

void ShowBoilerResults(void) {}
