// The program's resources: the menu, the dialog templates and the string table, and the
// module that hands them to the windowing layer.
#pragma once

#include "win16.h"

extern const MENUDEF menuKorvel;  // "KORVEL", the main window's menu
extern const DLGDEF dlgSelect;    // "SELECTDL", the locomotive data dialog
extern const DLGDEF dlgAbout;     // 400, the About box
extern const DLGDEF dlgTract;     // 300, the tractive effort dialog
extern const DLGDEF dlgBoiler;    // "BOILERDL", the boiler performance dialog
extern const DLGDEF dlgSuperheater;  // "SUPERDL", the boiler with superheater dialog
extern const DLGDEF dlgSpeed;     // "SPEEDDL", the performance at speed dialog
// "ABORTDLG", the print job's abort dialog
extern const DLGDEF dlgPrintAbort;
extern const STRINGDEF stringTable[];
extern const size_t stringTableCount;

extern const RESOURCEMODULE korvelResources;
