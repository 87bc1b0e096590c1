// Dialogs made from templates, the default dialog procedure and the dialog keyboard interface.
#pragma once

#include "win16.h"

namespace platform {

// The dialog's class, whose procedure calls the dialog procedure and does the default work for
// what it leaves alone.
constexpr const char *kDialogClass = "#32770";
LRESULT DialogWindowProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform
