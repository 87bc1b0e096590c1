// The firetube model: smokebox gas temperature and tube outlet Reynolds number.
#include "firetubes.h"

#include <cmath>
#include <cstdint>
#include <iterator>

#include "boilerstate.h"
#include "fixedpower.h"
#include "gasviscosity.h"

namespace {

constexpr double PI = 3.14159;
constexpr double STANTON_DROP = 4;  // temperature drop per step = 4 x St x (T - Tsat)
constexpr double LAMINAR_BOUND = 2000;
constexpr double TURBULENT_BOUND = 10000;
constexpr double BLEND_WIDTH = 8000;
constexpr double GAS_PRANDTL = 0.7;
constexpr double MIN_LENGTH_GROUP = 0.005;      // lower limit of X = 2 x step / (Re x Pr)
constexpr double DEVELOPED_LENGTH_GROUP = 0.2;  // X above which the flow is fully developed
constexpr double LENGTH_GROUP_SCALE = 1000;     // inside ln(1000 X)
constexpr double DEVELOPED_LAMINAR_NUSSELT = 3.66;
// Nu = 24.936 - 11.547 l + 2.1119 l^2 - 0.1304 l^3 with l = ln(1000 X)
constexpr double ENTRANCE_NUSSELT[] = {24.936, 11.547, 2.1119, 0.1304};
// The powers of the march, fast over the values they take there: viscosity ratios of 1/8 to 16,
// the entrance's logarithms of ln 5 to ln 200 and turbulent Reynolds numbers of 10000 and more.
const FixedPower WALL_VISCOSITY_POWER(0.14, -3, 3);
const FixedPower CUBE(3, 0, 3);
constexpr double TURBULENT_FACTOR = 0.02;  // St = F x 0.02 x Re^-0.2 x Pr^-0.4
const FixedPower TURBULENT_REYNOLDS_POWER(-0.2, 13, 34);
constexpr double TURBULENT_PRANDTL_EXPONENT = -0.4;
constexpr double TURBULENT_ENTRANCE_FACTOR[] = {2.0, 2.0, 1.7, 1.45, 1.35, 1.27, 1.2, 1.15, 1.12};
constexpr double DEVELOPED_TURBULENT_FACTOR = 1.1;  // every other step, 10 and beyond
constexpr double STEP_COUNT_LIMIT = 32768;          // the number of steps is a 16-bit integer

}  // namespace

ModelStatus CalcTubes(int *pSteps) {
    const double m = BoilerResults.dGasFlow;
    const double n = BoilerInputs.nTubes;
    const double L = BoilerInputs.dTubeLength / INCHES_PER_METRE;
    const double d = BoilerInputs.dTubeBore / INCHES_PER_METRE;
    const double Tsat = BoilerInputs.dSatTemp;
    double T = BoilerResults.dTubeInletTemp;
    if (!AllFinite({m, L, d, Tsat, T})) {
        return MODEL_INPUT_NOT_A_NUMBER;
    }
    if (!(m > 0)) {
        return MODEL_GAS_FLOW_NOT_POSITIVE;
    }
    if (d == 0) {
        return MODEL_TUBE_BORE_ZERO;
    }
    const double bores = L / d;
    if (!(bores < STEP_COUNT_LIMIT)) {
        return MODEL_TUBES_TOO_LONG;
    }
    if (bores <= -1) {
        return MODEL_TUBES_NO_STEP;
    }
    const auto N = static_cast<int16_t>(bores);

    const double G = m / (n * PI / 4 * d * d);        // kg/(m2 s) through the tube cross-section
    const double wallViscosity = GasViscosity(Tsat);  // the wall stays at Tsat along the tube
    double Re = NAN;
    // N + 1 steps; the last is numbered 32768 at most, so the step number is wider than N.
    for (int step = 1; step <= N + 1; ++step) {
        const double viscosity = GasViscosity(T);
        Re = G * d / viscosity;
        const double St = TubeHeatCoefficient(Re, viscosity / wallViscosity, step);
        T = T - STANTON_DROP * St * (T - Tsat);
    }

    if (!AllFinite({T, Re})) {
        return MODEL_TUBES_NOT_FINITE;
    }
    BoilerResults.dSmokeboxTemp = T;
    BoilerResults.dTubeReynolds = Re;
    if (pSteps != nullptr) {
        *pSteps = N + 1;
    }
    return MODEL_OK;
}

double TubeHeatCoefficient(double Re, double viscosityRatio, int step) {
    if (Re <= LAMINAR_BOUND) {
        return LaminarTubeCoefficient(Re, viscosityRatio, step);
    }
    if (Re >= TURBULENT_BOUND) {
        return TurbulentTubeCoefficient(Re, step);
    }
    const double w = (Re - LAMINAR_BOUND) / BLEND_WIDTH;
    return (1 - w) * LaminarTubeCoefficient(LAMINAR_BOUND, viscosityRatio, step) +
           w * TurbulentTubeCoefficient(TURBULENT_BOUND, step);
}

double LaminarTubeCoefficient(double Re, double viscosityRatio, int step) {
    const double Pr = GAS_PRANDTL;
    double X = (2 * step) / Re / Pr;
    if (X < MIN_LENGTH_GROUP) {
        X = MIN_LENGTH_GROUP;
    }
    double Nu;
    if (X > DEVELOPED_LENGTH_GROUP) {
        Nu = DEVELOPED_LAMINAR_NUSSELT;
    } else {
        const double l = std::log(LENGTH_GROUP_SCALE * X);
        Nu = ENTRANCE_NUSSELT[0] - ENTRANCE_NUSSELT[1] * l + ENTRANCE_NUSSELT[2] * std::pow(l, 2) -
             ENTRANCE_NUSSELT[3] * CUBE(l);
    }
    return Nu / Re / Pr * WALL_VISCOSITY_POWER(viscosityRatio);
}

double TurbulentTubeCoefficient(double Re, int step) {
    const double Pr = GAS_PRANDTL;
    const double F = step >= 1 && step <= static_cast<int>(std::size(TURBULENT_ENTRANCE_FACTOR))
                         ? TURBULENT_ENTRANCE_FACTOR[step - 1]
                         : DEVELOPED_TURBULENT_FACTOR;
    return F * TURBULENT_FACTOR * TURBULENT_REYNOLDS_POWER(Re) *
           std::pow(Pr, TURBULENT_PRANDTL_EXPONENT);
}
