// The button, the class "BUTTON": a push button, the default one drawn as such; a check box,
// BS_AUTOCHECKBOX ticking itself, BS_CHECKBOX waiting for its window to set it; and a group box
// that frames its neighbours. The buttons report BN_CLICKED.
#pragma once

#include "win16.h"

namespace platform {

LRESULT ButtonWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform
