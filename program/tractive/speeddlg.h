// The performance at speed dialog: its procedure, and the last calculation it completed, which
// the printed page of it shows.
#pragma once

#include "speedchart.h"
#include "win16.h"

constexpr int MAX_ROAD_SPEEDS = 200;  // speeds of one calculation, both ends included

extern HWND hDlgSpeed;         // the dialog's handle, kept from its last message
extern SpeedRun LastSpeedRun;  // the last calculation that completed
extern BOOL bSpeedRunDone;     // FALSE until one has

BOOL SPEEDDLMSGPROC(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);
// Another design is on screen, or none: the open dialog names it, and empties results and a
// chart that are not of it.
void FollowLocoOnScreen(void);
// TRUE when LastSpeedRun is of the design now selected in the locomotive data dialog.
BOOL IsSpeedRunOfLocoOnScreen(void);
// The speed as the dialog and the page show it: one decimal, none when it is a whole number.
void FormatSpeed(double dMph, char *szText);
// "adhesion 0, cylinders 15, boiler 35": each governing limit and the speed where it begins.
void FormatLimitSpeeds(const RoadPerformance &road, char *szText, int nSize);
