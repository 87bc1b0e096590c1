// Performance curves of a sweep: evaporation, the steam temperature where the model gives one,
// boiler efficiency, and smokebox vacuum beside the draught available from the front end, against the swept firing input, one colour per design,
// under the firing data as a subtitle, drawn as SVG or PNG.
#pragma once

#include "designcalc.h"
#include "plotsteps.h"

#include <array>
#include <string>
#include <vector>

// The firing data the plot is drawn at, for its subtitle: the inputs that stay as they are, and
// the swept one's first and last steps as typed.
struct PlotFiring {
    FiringData firing;
    FiringInput swept = FIRING_LOADING;
    std::string firstStep;
    std::string lastStep;
    bool steamTemp = false;  // a panel of the steam temperature, for the superheater model
};

// steps holds each design's steps together, stepsPerDesign of them, as a sweep's jobs are
// ordered; names the designs' names. The format follows the file's extension, .svg or .png.
// Needs a QGuiApplication. false, with the reason in error, when the file cannot be written.
bool WritePerformancePlot(const std::string &path, const std::vector<std::string> &names,
                          const std::vector<PlotStep> &steps, const PlotFiring &firing,
                          size_t stepsPerDesign, std::string &error);
