// The tractive effort dialog: its procedure and the values its calculation last read.
#pragma once

#include "win16.h"

extern HWND hDlgTract;     // the dialog's handle, kept from its last message
extern double dWheelDia;   // in
extern double dCylinders;  // count, not rounded
extern double dCylBore;    // in
extern double dStroke;     // in

BOOL TRACTDLMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
