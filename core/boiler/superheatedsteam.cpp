// Superheated steam properties and the steam-side film coefficient of the elements.
#include "superheatedsteam.h"

#include <cmath>

#include "if97constants.h"
#include "region2.h"

namespace {

constexpr double PI = 3.14159;
constexpr double J_PER_KJ = 1000;
constexpr double PA_PER_MPA = 1e6;
constexpr double HALF_KELVIN = 0.5;           // c = (h(t + 0.5) - h(t - 0.5)) / 1 K
constexpr double VISCOSITY_SLOPE = 0.42e-7;   // Pa s per K: mu = 0.42e-7 t + 0.76e-5
constexpr double VISCOSITY_AT_ZERO = 0.76e-5; // Pa s
constexpr double STEAM_PRANDTL = 1;           // 0.93 to 1.13 over 0.5-2.5 MPa, 200-450 deg C
constexpr double DITTUS_BOELTER = 0.023;      // Nu = 0.023 Re^0.8 Pr^0.4, heating
constexpr double REYNOLDS_EXPONENT = 0.8;
constexpr double PRANDTL_EXPONENT = 0.4;

}  // namespace

double SuperheatedEnthalpy(double p, double t) {
    return if97::h2_pT(p * PA_PER_MPA, t + if97::T0) / J_PER_KJ;
}

double SuperheatGain(double p, double tsat, double tsh) {
    if (!(tsh > tsat)) {
        return 0;
    }
    return SuperheatedEnthalpy(p, tsh) - SuperheatedEnthalpy(p, tsat);
}

double SteamSpecificHeat(double p, double t) {
    return (SuperheatedEnthalpy(p, t + HALF_KELVIN) - SuperheatedEnthalpy(p, t - HALF_KELVIN)) * J_PER_KJ;
}

double SteamViscosity(double t) {
    return VISCOSITY_SLOPE * t + VISCOSITY_AT_ZERO;
}

double ElementFilmCoefficient(double ms, double di, double p, double tm) {
    const double mu = SteamViscosity(tm);
    const double Gs = ms / (PI / 4 * di * di);  // kg/(m2 s)
    const double Re = Gs * di / mu;
    const double k = mu * SteamSpecificHeat(p, tm) / STEAM_PRANDTL;  // W/(m K)
    return DITTUS_BOELTER * std::pow(Re, REYNOLDS_EXPONENT) *
           std::pow(STEAM_PRANDTL, PRANDTL_EXPONENT) * k / di;
}
