// The values a loop over ticks or speeds walks, which end whatever the range.
#pragma once

#include <cstddef>
#include <vector>

// The most ticks along one axis of a chart or a plot.
constexpr size_t MAX_AXIS_TICKS = 100;

// first, first + step, first + 2 x step, ... up to last (or within a millionth of a step past
// it), at most maxCount of them. Each is worked out from first rather than added up, and a step
// that no longer moves the value forward ends them: one below the spacing of doubles there, one
// that is not positive, or a value past the largest double.
std::vector<double> StepValues(double first, double last, double step, size_t maxCount);
