// The plot module, found beside korvel-calc in a build or in the modules folder of an
// install, and loaded when a plot is to be drawn.
#pragma once

#include "plotdraw.h"

#include <string>

// Draws through the module; false, with the reason in error, when the module cannot be loaded
// or the file cannot be written.
bool DrawPlotThroughModule(const PlotDrawing &drawing, std::string &error);
