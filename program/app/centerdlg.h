// Places a dialog in the middle of the main window.
#pragma once

#include "win16.h"

// Moves hDlg, its size unchanged, to the middle of the main window's client area, yOffset
// pixels lower when yOffset is not 0.
void CenterDialog(HWND hDlg, INT16 yOffset);
