// A small program on the windowing layer: a main window with a menu, a modeless dialog of
// the program's densest layout, a modal dialog and an About box, all from templates.
#pragma once

#include "win16.h"

#define IDM_DEMO_DATA  100
#define IDM_DEMO_MODAL 101
#define IDM_DEMO_ABOUT 102
#define IDM_DEMO_EXIT  103
#define IDM_DEMO_BOX   104
#define IDC_DEMO_LIST  101
#define IDC_DEMO_NAME  129
#define IDC_DEMO_RUN   207

extern const RESOURCEMODULE demoResources;
extern HWND hDemoData;  // the modeless dialog while it is open

// Opens the dialogs whose menu commands are given, in order, once the window is up.
INT16 DemoWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, INT16 nCmdShow);
