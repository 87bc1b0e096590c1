// The boiler with superheater dialog: its procedure, and the last calculation it completed,
// which its printed page shows.
#pragma once

#include "boilerstate.h"
#include "superheatermodel.h"
#include "win16.h"

// The last calculation of the dialog that ran to the end: the design, what it was given and
// what it gave.
struct SuperheaterRun {
    char szName[30];  // the design, as the locomotive list showed it
    BoilerInputs_t inputs;
    SuperheaterResults_t results;
    BOOL bDone;  // FALSE until a calculation has completed
};

extern HWND hDlgSuperheater;  // the dialog's handle, kept from its last message
extern SuperheaterRun LastSuperheaterRun;

BOOL SUPERDLMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
// The control of the dialog that shows result i of GetShownSuperheaterResults.
INT16 SuperheaterResultControl(int i);
// LastSuperheaterRun when it is of the design now selected in the locomotive data dialog, else
// nullptr.
const SuperheaterRun *SuperheaterRunOfLocoOnScreen(void);
