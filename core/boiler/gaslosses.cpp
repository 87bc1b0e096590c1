// The gas-side pressure losses through the firetubes and the firebed.
#include "gaslosses.h"

#include <cmath>

#include "boilerstate.h"
#include "gasviscosity.h"

namespace {

constexpr double PI = 3.14159;
constexpr double LAMINAR_BOUND = 2000;
constexpr double TURBULENT_FRICTION = 0.079;  // f = 0.079 / Re^0.25
constexpr double TURBULENT_FRICTION_EXPONENT = 0.25;
// f = (12.308 + 5.853 x - 2.193 x^2 + 0.4595 x^3) / Re with x = ln(Re x d / L)
constexpr double LAMINAR_FRICTION[] = {12.308, 5.853, 2.193, 0.4595};
constexpr double FRICTION_TERM = 2;            // 2 f L / d
constexpr double GAS_DENSITY_FACTOR = 352.17;  // density 352.17 / (T + 273) kg/m3
constexpr double BED_LAMINAR_FRICTION = 1600;  // (1600 / Re + 25) x depth / coal size
constexpr double BED_TURBULENT_FRICTION = 25;

// Pa of the firetubes: the loss of one tube at the mass flux through all n of them.
double FiretubeLoss(double m, double L, double d, double n, double T1, double T2) {
    const double Tm = (T1 + T2) / 2;
    const double G = m / (n * PI / 4 * d * d);
    const double Re = G * d / GasViscosity(Tm);
    return TubeLoss(G, TubeFrictionFactor(Re, d, L), L, d, T1, T2);
}

}  // namespace

double GasDensity(double T) {
    return GAS_DENSITY_FACTOR / (T + KELVIN_OFFSET);
}

double TubeLoss(double G, double f, double L, double d, double T1, double T2) {
    const double Tm = (T1 + T2) / 2;
    const double rho = GasDensity(Tm);
    return std::pow(G, 2) / rho *
           (FRICTION_TERM * f * L / d + (T2 - T1) / (Tm + KELVIN_OFFSET) +
            (T1 + KELVIN_OFFSET) / (Tm + KELVIN_OFFSET));
}

// Friction of the bed, and the change of momentum as the air heats from 20 deg C to Tf.
double FirebedLoss(double m, double Tf, double Ag, double dc, double zb) {
    const double Tb = (Tf + AIR_INLET_TEMP) / 2;
    const double Gb = m / Ag;
    const double Reb = Gb * dc / GasViscosity(Tb);
    const double rhob = GasDensity(Tb);
    return std::pow(Gb, 2) / rhob *
           ((BED_LAMINAR_FRICTION / Reb + BED_TURBULENT_FRICTION) * zb / dc +
            (Tf - AIR_INLET_TEMP) / (Tb + KELVIN_OFFSET));
}

ModelStatus CalcGasPressureLosses() {
    const double m = BoilerResults.dGasFlow;
    const double Ag = BoilerInputs.dGrateArea / INCHES_PER_METRE / INCHES_PER_METRE;
    if (!AllFinite({m, Ag, BoilerInputs.dTubeLength, BoilerInputs.dTubeBore,
                    BoilerResults.dTubeInletTemp, BoilerResults.dSmokeboxTemp,
                    BoilerResults.dFireGasTemp, BoilerInputs.dCoalSize,
                    BoilerInputs.dFirebedDepth})) {
        return MODEL_INPUT_NOT_A_NUMBER;
    }
    if (!(Ag > 0)) {
        return MODEL_GRATE_AREA_NOT_POSITIVE;
    }
    if (!(m > 0)) {
        return MODEL_GAS_FLOW_NOT_POSITIVE;
    }
    if (BoilerInputs.dTubeBore == 0) {
        return MODEL_TUBE_BORE_ZERO;
    }

    const double tubeLoss = FiretubeLoss(m, BoilerInputs.dTubeLength / INCHES_PER_METRE,
                                     BoilerInputs.dTubeBore / INCHES_PER_METRE, BoilerInputs.nTubes,
                                     BoilerResults.dTubeInletTemp, BoilerResults.dSmokeboxTemp);
    const double firebedLoss =
        FirebedLoss(m, BoilerResults.dFireGasTemp, Ag, BoilerInputs.dCoalSize / INCHES_PER_METRE,
                    BoilerInputs.dFirebedDepth / INCHES_PER_METRE);
    if (!AllFinite({tubeLoss, firebedLoss})) {
        return MODEL_GAS_LOSSES_NOT_FINITE;
    }
    BoilerResults.dTubeLoss = tubeLoss;
    BoilerResults.dFirebedLoss = firebedLoss;
    return MODEL_OK;
}

double TubeFrictionFactor(double Re, double d, double L) {
    if (Re > LAMINAR_BOUND) {
        return TURBULENT_FRICTION / std::pow(Re, TURBULENT_FRICTION_EXPONENT);
    }
    const double x = std::log(Re * d / L);
    return (LAMINAR_FRICTION[0] + LAMINAR_FRICTION[1] * x - LAMINAR_FRICTION[2] * std::pow(x, 2) +
            LAMINAR_FRICTION[3] * std::pow(x, 3)) /
           Re;
}
