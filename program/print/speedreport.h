// The printed page of the performance at speed: the report header, the inputs and results,
// the chart and a table of the speeds.
#pragma once

#include "win16.h"

// Prints the last speed calculation (LastSpeedRun) as PrintReport prints the report, with its
// abort dialog and its failures told; hWnd owns them. PrintReport's result.
INT16 PrintSpeedReport(HWND hWnd);
