// The locomotive data dialog: its procedure and the globals through which the rest of the
// program reads the locomotive on screen.
#pragma once

#include "locofields.h"
#include "win16.h"

constexpr int SELECTED_NAME_SIZE = 50;

extern HWND hDlgLocoCur;        // the dialog's handle, kept from its last message
extern INT16 nSelectedLoco;     // combobox index last selected, saved, deleted or inserted
extern BOOL bNewRecordPending;  // 1 while an inserted name is in the list but not in the file
extern char szSelectedName[SELECTED_NAME_SIZE];  // the selection's text, fetched for reports

BOOL SELECTDLMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
// The control of the dialog that shows the record's field.
INT16 LocoFieldControl(LocoFieldKey key);
