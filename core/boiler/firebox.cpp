// The firebox model: steam conditions, gas temperature into the tubes and convective heat.
#include "firebox.h"

#include <cmath>

#include "boilerstate.h"
#include "steamtable.h"

namespace {

constexpr double START_BELOW_FIRE_GAS = 100;  // deg C, first guess of the outlet below T0
constexpr double GAS_PRANDTL = 0.7;
constexpr double GAS_VISCOSITY_SQUARED = 1e-8;  // square of the kinematic viscosity, m4/s2
constexpr double NUSSELT_FACTOR = 0.75;         // Nu = 0.75 x Ra^0.25
constexpr double NUSSELT_EXPONENT = 0.25;
constexpr double GAS_CONDUCTIVITY = 7e-05;  // kW/(m K)
constexpr double OUTLET_TOLERANCE = 1e-4;   // relative change at which the outlet settles

}  // namespace

ModelStatus LookupSteamConditions(double pressure, double *tsat, double *enthalpy) {
    const double p = (pressure + ATMOSPHERE_PSI) / PSI_PER_MPA;
    double v[STEAM_TABLE_COLUMNS];
    double index;
    const int16_t found = LookupSteam('P', p, v, &index);
    if (found == STEAM_TABLE_UNREADABLE) {
        return MODEL_STEAM_TABLE_UNREADABLE;
    }
    if (found != 1) {
        return p <= SteamTable[0][STEAM_PRESSURE] ? MODEL_STEAM_BELOW_TABLE
                                                  : MODEL_STEAM_ABOVE_TABLE;
    }
    *tsat = index;
    *enthalpy = v[STEAM_ENTHALPY_VAPOUR];
    return MODEL_OK;
}

namespace {

// The height of the walls of a box whose floor is a square of the grate's area and whose walls
// and roof make up the firebox area, m.
double CharacteristicLength(double Af, double Ag) {
    return ((Af - Ag) / 4) / std::sqrt(Ag);
}

// Heat passed by natural convection to the firebox walls, kW, for a mean gas temperature Tm that
// stands dT above the walls.
double ConvectiveHeat(double Tm, double dT, double Lc, double Af) {
    const double Ra =
        dT / (Tm + KELVIN_OFFSET) * GRAVITY * GAS_PRANDTL / GAS_VISCOSITY_SQUARED * std::pow(Lc, 3);
    const double Nu = NUSSELT_FACTOR * std::pow(Ra, NUSSELT_EXPONENT);
    const double h = Nu * GAS_CONDUCTIVITY / Lc;
    return h * Af * dT;
}

}  // namespace

ModelStatus CalcFireboxConvection(double Tfire, int passLimit) {
    if (!AllFinite({Tfire, BoilerInputs.dGrateArea, BoilerInputs.dFireboxArea,
                    BoilerInputs.dPressure, BoilerInputs.dGasFireRatio, BoilerResults.dGasFlow})) {
        return MODEL_INPUT_NOT_A_NUMBER;
    }
    const double Ag = BoilerInputs.dGrateArea / INCHES_PER_METRE / INCHES_PER_METRE;
    const double Af = BoilerInputs.dFireboxArea / INCHES_PER_METRE / INCHES_PER_METRE;
    const double m = BoilerResults.dGasFlow;
    if (!(Ag > 0)) {
        return MODEL_GRATE_AREA_NOT_POSITIVE;
    }
    if (!(Af > Ag)) {
        return MODEL_FIREBOX_AREA_TOO_SMALL;
    }
    if (!(m > 0)) {
        return MODEL_GAS_FLOW_NOT_POSITIVE;
    }

    double tsat;
    double enthalpy;
    const ModelStatus steam = LookupSteamConditions(BoilerInputs.dPressure, &tsat, &enthalpy);
    if (steam != MODEL_OK) {
        return steam;
    }

    const double T0 = BoilerInputs.dGasFireRatio * Tfire;
    if (T0 <= START_BELOW_FIRE_GAS) {
        return MODEL_FIRE_GAS_TOO_COOL;
    }
    const double Lc = CharacteristicLength(Af, Ag);
    double T = T0 - START_BELOW_FIRE_GAS;
    double Tprev = 0;
    double Q = NAN;
    int passes = 0;
    // The change is divided by T itself: a pass that leaves T negative ends the iteration.
    while (std::fabs(T - Tprev) / T >= OUTLET_TOLERANCE) {
        if (passes == passLimit) {
            return MODEL_FIREBOX_NOT_SETTLED;
        }
        passes = passes + 1;
        const double Tm = (T0 + T) / 2;
        const double dT = Tm - tsat;
        if (dT <= 0) {
            return MODEL_FIREBOX_GAS_BELOW_STEAM;
        }
        Q = ConvectiveHeat(Tm, dT, Lc, Af);
        Tprev = T;
        T = T0 - Q / (m * GAS_SPECIFIC_HEAT);
    }

    if (!AllFinite({T, Q, tsat, enthalpy})) {
        return MODEL_FIREBOX_NOT_FINITE;
    }
    BoilerInputs.dSatTemp = tsat;
    BoilerResults.dSteamEnthalpy = enthalpy;
    BoilerResults.dTubeInletTemp = T;
    BoilerResults.dConvectiveHeat = Q;
    return MODEL_OK;
}
