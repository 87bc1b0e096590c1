// Drawing a run's plot file once its results are in: the one part of korvel-calc that paints.
#pragma once

#include "calcoptions.h"
#include "calcrun.h"
#include "plotsteps.h"
#include "roadcalc.h"

#include <string>
#include <vector>

struct PlotDrawing {
    const char *programName;  // for Qt's application
    const CalcOptions &options;
    const CalcJobs &jobs;
    const std::vector<const LocoRecord *> &designs;
    // without road performance, each design's steps, thinned to the drawing's columns
    const std::vector<std::vector<PlotStep>> &curves;
    const std::vector<RoadResult> &roads;  // with it, every job's road
};

// Draws the performance plot or, with road performance, the road plot, off screen, into the
// options' plot file. false, with the reason in error, when it cannot be written.
bool DrawPlotFile(const PlotDrawing &drawing, std::string &error);
