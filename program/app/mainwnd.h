// The program's entry, its main window class and window procedure, and the globals they own.
#pragma once

#include "win16.h"

constexpr int CLASS_NAME_SIZE = 20;

extern HINSTANCE hInst;
extern HWND hWndMain;  // 0 if the main window could not be created
extern char szClassName[CLASS_NAME_SIZE];
extern HMENU hMenuMain;      // fetched by every "&Set data ..."
extern HWND hDlgLoco;        // the locomotive data dialog while it exists, else 0
extern FARPROC lpfnLocoDlg;  // its procedure instance, freed when it is destroyed

INT16 WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, INT16 nCmdShow);
INT16 RegisterMainClass(void);  // 0, or -1 when RegisterClass fails
void UnregisterMainClass(void);
LRESULT WNDPROC(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
