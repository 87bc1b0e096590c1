// What a plot keeps of each result, which the workers gather with their rows, and the plot a
// file's name asks for.
#pragma once

#include "designcalc.h"

#include <array>
#include <string>

enum class PlotFormat { None, Svg, Png };
// The plot a file's name asks for, by its ending in any case: .svg or .png after a name.
PlotFormat PlotFormatOf(const std::string &path);

// What the plot draws of one result: the swept input's value and, when the boiler was
// calculated, the figures it draws (evaporation, efficiency, smokebox vacuum, draught, and the
// steam temperature of a model that has one).
constexpr int PLOT_STEAM_TEMP = 4;  // the place of the steam temperature in PlotStep::values
struct PlotStep {
    double input = 0;
    bool boilerDone = false;
    std::array<double, 5> values{};
};
PlotStep PlotStepOf(const DesignResult &result, FiringInput swept);
