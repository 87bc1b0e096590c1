// The static control, the class "STATIC": a label; SS_LEFT, SS_CENTER and SS_RIGHT wrap its
// words. "&x" marks its mnemonic unless it is SS_NOPREFIX.
#pragma once

#include "win16.h"

namespace platform {

LRESULT StaticWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform
