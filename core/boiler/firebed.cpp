// The firebed model: fire temperature, flue gas flow, heat released and radiant heat.
#include "firebed.h"

#include <cmath>

#include "boilerstate.h"
#include "fixedpower.h"

namespace {

constexpr double STOICHIOMETRIC_AIR = 11.4;      // kg of air to burn 1 kg of coal
constexpr double RADIATION_CONSTANT = 5.66e-11;  // kW/m2 K4
constexpr double RADIATION_SLOPE = 2.264e-10;    // 4 x 5.66e-11, kW/m2 K4
constexpr double FIRE_TEMP_START = 1;            // deg C
constexpr double FIRE_TEMP_TOLERANCE = 1e-6;     // relative change of T at which the fire settles
// The fire's absolute temperatures on its way to settling, K: 2^8 to 2^17.
const FixedPower FOURTH_POWER(4, 8, 16);
const FixedPower CUBE(3, 8, 16);

// kJ/kg
double CalorificValue() {
    return BoilerInputs.dCalorificValue * BTU_PER_LB_TO_KJ_PER_KG;
}

}  // namespace

ModelStatus CalcFirebed(double G, int16_t *pSteps) {
    if (!AllFinite({G, BoilerInputs.dGrateArea, BoilerInputs.dGasFireRatio, BoilerInputs.dExcessAir,
                    BoilerInputs.dCalorificValue})) {
        return MODEL_INPUT_NOT_A_NUMBER;
    }
    const double A = BoilerInputs.dGrateArea / INCHES_PER_METRE / INCHES_PER_METRE;
    const double r = BoilerInputs.dGasFireRatio;
    const double a = (1 + BoilerInputs.dExcessAir / 100) * STOICHIOMETRIC_AIR;
    const double gasFlow = (a + 1) * A * G;  // coal A x G and its air a x A x G, kg/s
    const double heatReleased =
        CalorificValue() * G * BoilerInputs.dGrateArea / INCHES_PER_METRE / INCHES_PER_METRE;

    double T = FIRE_TEMP_START;
    int16_t n = 0;
    for (;;) {
        n = static_cast<int16_t>(n + 1);
        const double Tp = T;
        const double F = FirebedHeatBalance(T, a, G, r);
        const double S = FirebedHeatBalanceSlope(T, a, G, r);
        T = T - F / S;
        if (!std::isfinite(T)) {
            return MODEL_FIRE_NOT_FINITE;
        }
        // Tested before the convergence of the same step: at most 99 steps can settle.
        if (n >= FIREBED_STEP_LIMIT) {
            return MODEL_FIRE_NOT_SETTLED;
        }
        if (std::fabs(1 - Tp / T) < FIRE_TEMP_TOLERANCE) {
            break;
        }
    }

    const double fireGasTemp = T * r;
    const double radiantHeat = FOURTH_POWER(T + KELVIN_OFFSET) * RADIATION_CONSTANT * A;
    if (!AllFinite({gasFlow, heatReleased, fireGasTemp, radiantHeat})) {
        return MODEL_FIRE_NOT_FINITE;
    }
    BoilerResults.dGasFlow = gasFlow;
    BoilerResults.dHeatReleased = heatReleased;
    BoilerResults.dFireTemp = T;
    BoilerResults.dFireGasTemp = fireGasTemp;
    BoilerResults.dRadiantHeat = radiantHeat;
    if (pSteps != nullptr) {
        *pSteps = n;
    }
    return MODEL_OK;
}

double FirebedHeatBalance(double T, double a, double G, double r) {
    const double q = CalorificValue();
    return FOURTH_POWER(T + KELVIN_OFFSET) * RADIATION_CONSTANT +
           (a * G) * (T * r - AIR_INLET_TEMP) - q * G;
}

double FirebedHeatBalanceSlope(double T, double a, double G, double r) {
    return CUBE(T + KELVIN_OFFSET) * RADIATION_SLOPE + a * G * r;
}
