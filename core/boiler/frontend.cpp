// The front end: draught and blastpipe pressure.
#include "frontend.h"

#include <cmath>

#include "boilerstate.h"

namespace {

constexpr double NOZZLE_AREA_FACTOR = 0.7853975;              // pi/4 as used for the nozzle area
constexpr double EXHAUST_STEAM_DENSITY = 0.5977286312014345;  // kg/m3, at atmospheric pressure
constexpr double DRAUGHT_SHARE = 0.685;  // share of the jet's dynamic pressure that is draught
// pv = (h x 0.2976 + (-550.6) - h x 1.062e-05 x h) x 1000, J/kg from h in kJ/kg
constexpr double PV_LINEAR = 0.2976;
constexpr double PV_CONSTANT = -550.6;
constexpr double PV_QUADRATIC = 1.062e-05;
constexpr double PV_SCALE = 1000;
constexpr double EXPANSION_GROUP = 0.11538461538461539;   // (k - 1) / (2k) for k = 1.3
constexpr double EXPANSION_EXPONENT = 4.333333333333334;  // k / (k - 1) for k = 1.3
constexpr double ROOT_QUARTER = 0.25;  // y = sqrt(s + 0.25) + 0.5 solves y^2 - y = s
constexpr double ROOT_HALF = 0.5;

// m2
double NozzleArea(double dn) {
    return dn * NOZZLE_AREA_FACTOR * dn;
}

}  // namespace

ModelStatus CalcDraught(double *pDraught) {
    const double rho = EXHAUST_STEAM_DENSITY;
    const double dn = BoilerInputs.dNozzleDia / INCHES_PER_METRE;
    const double dc = BoilerInputs.dChokeDia / INCHES_PER_METRE;
    if (!AllFinite({dn, dc, BoilerResults.dEvaporation})) {
        return MODEL_INPUT_NOT_A_NUMBER;
    }
    const double An = NozzleArea(dn);
    const double v = BoilerResults.dEvaporation / An / rho;  // m/s, the jet leaving the nozzle
    const double draught = rho * DRAUGHT_SHARE * v * v / 2 * dn * dn / dc / dc;
    if (!std::isfinite(draught)) {
        return MODEL_DRAUGHT_NOT_FINITE;
    }
    *pDraught = draught;
    return MODEL_OK;
}

double BlastpipePressure(double nozzleDiaIn, double evaporationKgS, double steamEnthalpy) {
    const double h = steamEnthalpy;
    const double p0 = ATMOSPHERE_MPA;
    const double An = NozzleArea(nozzleDiaIn / INCHES_PER_METRE);
    const double Gn = evaporationKgS / An;  // kg/(m2 s) through the nozzle
    const double pv = (h * PV_LINEAR + PV_CONSTANT - h * PV_QUADRATIC * h) * PV_SCALE;
    const double s = Gn * EXPANSION_GROUP * Gn * pv / (p0 * PA_PER_MPA) / (p0 * PA_PER_MPA);
    const double y = std::sqrt(s + ROOT_QUARTER) + ROOT_HALF;
    return p0 * std::pow(y, EXPANSION_EXPONENT);
}

ModelStatus CalcBlastpipePressure(double *pPressure) {
    const double h = BoilerResults.dSteamEnthalpy;
    const double dn = BoilerInputs.dNozzleDia / INCHES_PER_METRE;
    if (!AllFinite({h, dn, BoilerResults.dEvaporation})) {
        return MODEL_INPUT_NOT_A_NUMBER;
    }
    const double pressure =
        BlastpipePressure(BoilerInputs.dNozzleDia, BoilerResults.dEvaporation, h);
    if (!std::isfinite(pressure)) {
        return MODEL_BLASTPIPE_NOT_FINITE;
    }
    *pPressure = pressure;
    return MODEL_OK;
}
