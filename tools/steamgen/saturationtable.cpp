// The saturation states of water and steam from IAPWS-IF97: the saturation-pressure equation for
// the pressure, regions 1 and 2 for the liquid and vapour up to 350 deg C, region 3 above.
#include "saturationtable.h"

#include "if97constants.h"
#include "region1.h"
#include "region2.h"
#include "region3.h"
#include "region4.h"

namespace {

// deg C (623.15 K): where regions 1 and 2 give way to region 3 on the saturation line.
constexpr int t13Celsius = 350;

constexpr double J_PER_KJ = 1000;
constexpr double PA_PER_MPA = 1e6;

struct Phase {
    double v;  // m3/kg
    double h;  // J/kg
    double s;  // J/(kg K)
};

SteamRow MakeRow(const Phase &liquid, const Phase &vapour, double p) {
    return {liquid.v,
            vapour.v,
            liquid.h / J_PER_KJ,
            vapour.h / J_PER_KJ,
            liquid.s / J_PER_KJ,
            vapour.s / J_PER_KJ,
            p / PA_PER_MPA};
}

Phase Region3Phase(double rho, double T) {
    return {1 / rho, if97::h3_rhoT(rho, T), if97::s3_rhoT(rho, T)};
}

}  // namespace

SteamRow SaturationRow(int tCelsius) {
    const double T = if97::T0 + tCelsius;
    const double p = if97::psat_T(T);
    if (tCelsius <= t13Celsius) {
        const Phase liquid{if97::v1_pT(p, T), if97::h1_pT(p, T), if97::s1_pT(p, T)};
        const Phase vapour{if97::v2_pT(p, T), if97::h2_pT(p, T), if97::s2_pT(p, T)};
        return MakeRow(liquid, vapour, p);
    }
    const if97::Saturation3 sat = if97::sat3_T(T);
    return MakeRow(Region3Phase(sat.rhoLiquid, T), Region3Phase(sat.rhoVapour, T), p);
}

SteamRow CriticalRow() {
    const Phase critical = Region3Phase(if97::rhoc, if97::Tc);
    return MakeRow(critical, critical, if97::pc);
}

SteamRows ComputeSteamTable() {
    SteamRows rows{};
    for (int i = 0; i < STEAM_TABLE_ROWS - 1; ++i) {
        rows[i] = SaturationRow(i);
    }
    rows[STEAM_TABLE_ROWS - 1] = CriticalRow();
    return rows;
}
