// The chart of a road performance: tractive effort against speed under its three limits, and
// the indicated horsepower on a second scale, drawn on any device context.
#pragma once

#include "roadperf.h"
#include "win16.h"

constexpr int SPEED_RUN_NAME_SIZE = 30;  // the record's names have at most 29 characters

// A completed calculation of the performance at speed: what it was given and what it gave.
struct SpeedRun {
    char szName[SPEED_RUN_NAME_SIZE];  // the design, as the locomotive list showed it
    RoadInputs inputs;
    double dFromMph;
    double dToMph;
    double dStepMph;
    double dGrateLoading;  // lb/sq ft hr of the boiler calculation that gave the evaporation
    BOOL bSuperheaterBoiler;  // that calculation was the superheater model's
    RoadPerformance road;  // at each speed of the range
    BOOL bSpeedFactors;    // by the builders' speed factors and the water rate of inputs; else
                           // by the cylinder model, whose boiler side is the second model's:
    double dSteamTempC;    // its steam temperature, with inputs.evaporationLbHr
    BOOL bSuperheatedSteam;  // whether the cylinder model takes the engine for superheated
    RoadPerformance chart;   // the curves at SPEED_CHART_SAMPLES steps; none: those of inputs
};

constexpr int SPEED_CHART_SAMPLES = 240;  // segments of each curve across the speed range

// The pens of the chart's curves; the limits dashed or dotted, the governing effort solid.
constexpr COLORREF ADHESION_COLOR = RGB(160, 64, 0);
constexpr COLORREF CYLINDERS_COLOR = RGB(0, 0, 192);
constexpr COLORREF BOILER_COLOR = RGB(0, 128, 0);
constexpr COLORREF EFFORT_COLOR = RGB(0, 0, 0);
constexpr COLORREF IHP_COLOR = RGB(192, 0, 128);

// Draws the chart of the run into the rectangle, framed and filled white; every line stays
// inside it. The curves are drawn at more speeds than the run's steps, so that they run
// smooth; their values are those of the run's calculation.
void DrawSpeedChart(HDC hdc, const RECT *rect, const SpeedRun &run);
