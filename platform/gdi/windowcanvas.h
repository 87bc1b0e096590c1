// The canvas of a window's device context: a painter on the window's widget while Qt paints
// it, and only the widget's font otherwise. Its units are the device's pixels: at a device
// pixel ratio of 2, two of them to a pixel of the client area each way.
#pragma once

#include "canvas.h"

#include <QWidget>

#include <memory>

namespace platform {

// painting: the widget is inside its paint event, where a painter may draw on it.
std::unique_ptr<Canvas> OpenWindowCanvas(QWidget *widget, bool painting);
// The Qt pen that draws a PenDef; width in the painter's units.
QPen QtPen(const PenDef &pen);

}  // namespace platform
