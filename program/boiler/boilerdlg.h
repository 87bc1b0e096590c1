// The boiler performance dialog: its procedure, the calculation it runs and the handle through
// which the report reads its fields.
#pragma once

#include "boilercalc.h"
#include "win16.h"

#include <cstddef>

// The last boiler calculation that ran to the end, for the calculations that build on it.
struct CompletedBoilerRun {
    char szName[30];          // the design, as the locomotive list showed it
    double dEvaporationLbHr;  // as the dialog showed it, unrounded
    double dGrateLoading;     // lb/sq ft hr
    BOOL bSuperheater;        // by the superheater model, else by the boiler dialog's
    BOOL bDone;               // FALSE until a calculation has completed
    BoilerInputs_t inputs;    // the dimensions and firing data it was calculated with
};

extern HWND hDlgBoiler;  // the dialog's handle, kept from its last message
extern CompletedBoilerRun LastBoilerRun;

BOOL BOILERDLMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
// Reads BoilerInputs from the locomotive data dialog and the firing fields of hDlgFiring (the
// boiler dialog's numbers, 201 to 206), every one before anything is refused, each missing one
// marked; FALSE when one is missing.
BOOL ReadBoilerDialogInputs(HWND hDlgFiring);
// Writes the suggested firing data into the firing fields of hDlg.
void SetSuggestedFiringData(HWND hDlg);
// Reads the nineteen fields of the two dialogs and runs the calculation: 1 when it ran to the
// end, 0 when data was missing or the calculation failed.
INT16 RunBoilerCalculation(void);
// The control of the dialog that shows the result.
INT16 BoilerResultControl(BoilerResultKey key);
// Writes BoilerResults into the dialog's result fields.
void ShowBoilerResults(void);
// The locomotive data dialog's selected name, cut to size - 1 characters; empty when nothing
// is selected, or when the entry is longer than any name the list is given.
void GetLocoOnScreenName(char *szName, size_t size);
// LastBoilerRun when it was of the design now selected in the locomotive data dialog, else
// nullptr.
const CompletedBoilerRun *BoilerRunOfLocoOnScreen(void);
