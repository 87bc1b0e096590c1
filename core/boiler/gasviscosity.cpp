// The viscosity law of the flue gas.
#include "gasviscosity.h"

#include "boilerstate.h"
#include "fixedpower.h"

namespace {

constexpr double SUTHERLAND_FACTOR = 2158.17;   // 3.01 x (600 + 117)
constexpr double SUTHERLAND_TEMP_OFFSET = 390;  // deg C + 390 = K + 117
constexpr double REFERENCE_TEMP = 600;          // K
constexpr double VISCOSITY_SCALE = 1e-5;        // Pa s
const FixedPower SUTHERLAND_POWER(1.5, -3, 3);  // of T / 600 K, from 1/8 to 16

}  // namespace

double GasViscosity(double T) {
    return SUTHERLAND_FACTOR / (T + SUTHERLAND_TEMP_OFFSET) *
           SUTHERLAND_POWER((T + KELVIN_OFFSET) / REFERENCE_TEMP) * VISCOSITY_SCALE;
}
