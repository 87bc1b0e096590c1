// The printed page of the boiler with superheater calculation: the report header, the inputs
// the calculation was given and the results it gave.
#pragma once

#include "win16.h"

// Prints the last boiler with superheater calculation (LastSuperheaterRun) on the print job of
// the report, with its abort dialog and its failures told; hWnd owns them. PrintReport's result.
INT16 PrintSuperheaterReport(HWND hWnd);
