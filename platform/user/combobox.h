// The simple combobox, the class "COMBOBOX": an edit part over a list that is always shown,
// sorted when CBS_SORT is set. CBN_SELCHANGE reports a change of the selection by the user, by
// mouse or arrow keys; the program's own CB_SETCURSEL reports nothing.
#pragma once

#include "win16.h"

namespace platform {

LRESULT ComboBoxWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform
