// The viscosity law of the flue gas.
#include "gasviscosity.h"

#include <cmath>

#include "boilerstate.h"

namespace {

constexpr double SUTHERLAND_FACTOR = 2158.17;   // 3.01 x (600 + 117)
constexpr double SUTHERLAND_TEMP_OFFSET = 390;  // deg C + 390 = K + 117
constexpr double REFERENCE_TEMP = 600;          // K
constexpr double SUTHERLAND_EXPONENT = 1.5;
constexpr double VISCOSITY_SCALE = 1e-5;  // Pa s

}  // namespace

double GasViscosity(double T) {
    return SUTHERLAND_FACTOR / (T + SUTHERLAND_TEMP_OFFSET) *
           std::pow((T + KELVIN_OFFSET) / REFERENCE_TEMP, SUTHERLAND_EXPONENT) * VISCOSITY_SCALE;
}
