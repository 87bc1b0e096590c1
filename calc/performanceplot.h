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

// The columns of the drawing's width, to which a curve's steps are thinned.
size_t PerformancePlotColumns();

// curves holds each design's steps, in the sweep's order, of the stepsPerDesign a design was
// calculated at (all of them, or those thinned to the drawing's columns); names the designs'
// names. The format follows the file's extension, .svg or .png. Needs a QGuiApplication. false,
// with the reason in error, when the file cannot be written.
bool WritePerformancePlot(const std::string &path, const std::vector<std::string> &names,
                          const std::vector<std::vector<PlotStep>> &curves,
                          const PlotFiring &firing, size_t stepsPerDesign, std::string &error);
// The same, from every step of every design, each design's together, as a sweep's jobs are
// ordered.
bool WritePerformancePlot(const std::string &path, const std::vector<std::string> &names,
                          const std::vector<PlotStep> &steps, const PlotFiring &firing,
                          size_t stepsPerDesign, std::string &error);
