#include "ticksteps.h"

#include <cmath>

namespace {

constexpr double END_TOLERANCE = 1e-6;  // of a step: a value this close past the end is on it

}  // namespace

std::vector<double> StepValues(double first, double last, double step, size_t maxCount) {
    std::vector<double> values;
    const double end = last + step * END_TOLERANCE;
    for (size_t i = 0; i < maxCount; ++i) {
        const double value = i == 0 ? first : first + static_cast<double>(i) * step;
        if (!(value <= end) || !std::isfinite(value) ||
            (!values.empty() && !(value > values.back()))) {
            break;
        }
        values.push_back(value);
    }
    return values;
}
