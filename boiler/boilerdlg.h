// The boiler performance dialog: its procedure, the calculation it runs and the handle through
// which the report reads its fields.
#pragma once

#include "win16.h"

extern HWND hDlgBoiler;  // the dialog's handle, kept from its last message

// The firing data the dialog suggests when it opens.
inline constexpr char SUGGESTED_CALORIFIC_VALUE[] = "13000";
inline constexpr char SUGGESTED_GAS_FIRE_RATIO[] = "1.0";
inline constexpr char SUGGESTED_EXCESS_AIR[] = "50";
inline constexpr char SUGGESTED_GRATE_LOADING[] = "25";

BOOL BOILERDLMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
// Reads the nineteen fields of the two dialogs and runs the calculation: 1 when it ran to the
// end, 0 when data was missing or the calculation failed.
INT16 RunBoilerCalculation(void);
// Writes BoilerResults into the dialog's result fields.
void ShowBoilerResults(void);
