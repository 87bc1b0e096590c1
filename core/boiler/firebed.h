// The firebed model: the fire temperature, found by Newton's method on the heat balance of the
// fire per square metre of grate, the flue gas flow, the heat released and the radiant heat.
#pragma once

#include <cstdint>

#include "modelstatus.h"

constexpr int16_t FIREBED_STEP_LIMIT = 100;  // the step at which the fire temperature gives up

// G: grate loading, kg/m2 s. Reads dGrateArea, dGasFireRatio, dExcessAir and dCalorificValue.
// On MODEL_OK writes dGasFlow, dHeatReleased, dFireTemp, dFireGasTemp and dRadiantHeat, and the
// number of Newton steps taken through pSteps when it is given; on a failure writes nothing.
ModelStatus CalcFirebed(double G, int16_t *pSteps = nullptr);

// The heat balance residual of the fire at T deg C, kW per m2 of grate: the heat radiated, plus
// the heat the air a x G carries away at T x r, less the heat released by the coal of
// dCalorificValue.
double FirebedHeatBalance(double T, double a, double G, double r);

// The derivative of FirebedHeatBalance with respect to T, kW per m2 and K.
double FirebedHeatBalanceSlope(double T, double a, double G, double r);
