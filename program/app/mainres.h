// Resource numbers of the main window: the commands of its menu "KORVEL" and its strings.
#pragma once

#define IDM_SETDATA      1050  // "&Set data ...": the locomotive data dialog
#define IDM_ABOUT        1100  // "&About ..."
#define IDM_BOILER       2050  // "&Boiler Performance ..."
#define IDM_SUPERHEATER  2075  // "Boiler with &Superheater ..."
#define IDM_TRACTIVE     2100  // "&Tractive Effort ..."
#define IDM_SPEED        2150  // "&Performance at Speed ..."
#define IDM_PRINTINPUT   3050  // "Input Data"
#define IDM_PRINTRESULTS 3100  // " ..and Results"
#define IDM_PRINTSPEED   3150  // "Performance at Speed": the page of the last speed calculation
#define IDM_PRINTSUPERHEATER 3200  // "Boiler with Superheater": the page of its last calculation

#define IDS_REGISTERFAILED 1  // "Error registering window class"
#define IDS_CREATEFAILED   2  // "Window creation failed!"
