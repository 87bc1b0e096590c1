// The About dialog's procedure.
#pragma once

#include "win16.h"

BOOL ABOUTDLMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
