// The passages of the superheater model: their zones, the march of the gas along them and their
// draught losses, on the first model's Stanton number, friction factor and gas laws.
#include "gaspassage.h"

#include <algorithm>
#include <cmath>

#include "boilerstate.h"
#include "firetubes.h"
#include "gaslosses.h"
#include "gasviscosity.h"

namespace {

constexpr double PI = 3.14159;
constexpr double STANTON_DROP = 4;        // temperature drop per bore = 4 x St x (T - Tsat)
constexpr double MIN_ELEMENT_AREA = 0.05;  // share of the bare flue's area the elements must leave
constexpr double FRICTION_TERM = 2;        // 2 f L / d
constexpr double LAMINAR_BOUND = 2000;
constexpr double OUTSIDE_FIT_FRICTION = 1e-3;  // f = 1e-3 / Re where the laminar fit is not > 0
constexpr double W_PER_KW = 1000;

// A zone of `count` passages of free area `area` each, stepped as the first model steps a tube
// (one bore a step, one step beyond the whole bores) or in whole steps of at most one hydraulic
// diameter that end at the zone's end.
SuperheaterStatus MakeZone(double length, double totalArea, double wall, double element,
                           double Dh, bool tubeSteps, GasZone *pZone) {
    const double diameters = length / Dh;
    if (!(diameters <= ZONE_STEP_LIMIT)) {
        return SUPERHEATER_PASSAGE_TOO_LONG;
    }
    GasZone &z = *pZone;
    z.dLength = length;
    z.dArea = totalArea;
    z.dWallPerimeter = wall;
    z.dElementPerimeter = element;
    z.dHydraulicDia = Dh;
    if (tubeSteps) {
        z.nSteps = static_cast<int32_t>(diameters) + 1;
        z.dStepScale = 1;
    } else {
        z.nSteps = std::max(1, static_cast<int32_t>(std::ceil(diameters)));
        z.dStepScale = length / z.nSteps / Dh;
    }
    if (z.nSteps > ZONE_STEP_LIMIT) {
        return SUPERHEATER_PASSAGE_TOO_LONG;
    }
    return SUPERHEATER_OK;
}

// The first model's friction factor, and where its laminar fit is not above 0 a small one, with
// the passage marked as outside the fit.
double FittedFriction(double Re, double D, double L, bool *pOutsideFit) {
    const double f = TubeFrictionFactor(Re, D, L);
    if (Re <= LAMINAR_BOUND && !(f > 0)) {
        *pOutsideFit = true;
        return OUTSIDE_FIT_FRICTION / Re;
    }
    return f;
}

}  // namespace

SuperheaterStatus MakeTubePassage(double N, double d, double L, GasPassage *pPassage) {
    pPassage->nZones = 1;
    pPassage->dElementRatio = 0;
    return MakeZone(L, N * PI / 4 * d * d, PI * d, 0, d, true, &pPassage->zones[0]);
}

SuperheaterStatus MakeFluePassage(double N, double D, double L, double n, double dOut,
                                  double dIn, double setback, GasPassage *pPassage) {
    const double bareArea = PI / 4 * D * D;
    if (!(n > 0 && dOut > 0)) {
        pPassage->nZones = 1;
        pPassage->dElementRatio = 0;
        return MakeZone(L, N * bareArea, PI * D, 0, D, false, &pPassage->zones[0]);
    }
    const double elementArea = PI / 4 * (D * D - n * dOut * dOut);
    if (elementArea <= MIN_ELEMENT_AREA * bareArea) {
        return SUPERHEATER_ELEMENTS_FILL_FLUES;
    }
    pPassage->nZones = 2;
    pPassage->dElementRatio = dOut / dIn;
    const double entry = setback * L;
    const SuperheaterStatus status =
        MakeZone(entry, N * bareArea, PI * D, 0, D, false, &pPassage->zones[0]);
    if (status != SUPERHEATER_OK) {
        return status;
    }
    const double wall = PI * D;
    const double element = n * PI * dOut;
    return MakeZone(L - entry, N * elementArea, wall, element, 4 * elementArea / (wall + element),
                    false, &pPassage->zones[1]);
}

PassageMarch MarchPassage(const GasPassage &passage, double m, double T1,
                          const PassageSinks &sinks) {
    PassageMarch march{};
    const double Tsat = sinks.dSatTemp;
    const double wallViscosity = GasViscosity(Tsat);
    double T = T1;
    int step = 0;  // numbered on across the zones
    for (int iz = 0; iz < passage.nZones; ++iz) {
        const GasZone &z = passage.zones[iz];
        const double G = m / z.dArea;  // kg/(m2 s)
        const double ww = z.dWallPerimeter / (z.dWallPerimeter + z.dElementPerimeter);
        const double we = z.dElementPerimeter / (z.dWallPerimeter + z.dElementPerimeter);
        march.dInletTemp[iz] = T;
        for (int i = 0; i < z.nSteps; ++i) {
            step = step + 1;
            const double viscosity = GasViscosity(T);
            const double Re = G * z.dHydraulicDia / viscosity;
            const double St = TubeHeatCoefficient(Re, viscosity / wallViscosity, step);
            // The share of the gas-to-steam difference that the steam film leaves across the gas
            // film, with the element pipe's outside and inside surfaces in their ratio.
            double phi = 0;
            if (we > 0) {
                const double alpha = St * G * GAS_SPECIFIC_HEAT * W_PER_KW;  // W/(m2 K)
                phi = 1 / (1 + alpha * passage.dElementRatio / sinks.dFilmCoeff);
            }
            double beta = STANTON_DROP * St * z.dStepScale;
            // A step takes the gas at most to the weighted mean of its sinks, never past it.
            const double W = ww + we * phi;
            if (beta * W > 1) {
                beta = 1 / W;
            }
            const double dw = beta * ww * (T - Tsat);
            const double ds = we > 0 ? beta * we * phi * (T - sinks.dSteamTemp) : 0;
            T = T - dw - ds;
            march.dWaterHeat += m * GAS_SPECIFIC_HEAT * dw;
            march.dSteamHeat += m * GAS_SPECIFIC_HEAT * ds;
        }
        march.dOutletTemp[iz] = T;
    }
    return march;
}

double PassageLoss(const GasPassage &passage, double m, const PassageMarch &march,
                   bool *pOutsideFit) {
    if (passage.nZones == 1) {
        // The first model's tube loss: friction, momentum and entry on the zone's own values.
        const GasZone &z = passage.zones[0];
        const double Ta = march.dInletTemp[0];
        const double Tb = march.dOutletTemp[0];
        const double G = m / z.dArea;
        const double Re = G * z.dHydraulicDia / GasViscosity((Ta + Tb) / 2);
        const double f = FittedFriction(Re, z.dHydraulicDia, z.dLength, pOutsideFit);
        return TubeLoss(G, f, z.dLength, z.dHydraulicDia, Ta, Tb);
    }
    // Friction zone by zone; the entry and the change of momentum together as G^2 / rho at the
    // outlet of the last zone.
    double loss = 0;
    double G = 0;
    for (int iz = 0; iz < passage.nZones; ++iz) {
        const GasZone &z = passage.zones[iz];
        const double Tm = (march.dInletTemp[iz] + march.dOutletTemp[iz]) / 2;
        G = m / z.dArea;
        const double Re = G * z.dHydraulicDia / GasViscosity(Tm);
        const double f = FittedFriction(Re, z.dHydraulicDia, z.dLength, pOutsideFit);
        loss += G * G / GasDensity(Tm) * FRICTION_TERM * f * z.dLength / z.dHydraulicDia;
    }
    return loss + G * G / GasDensity(march.dOutletTemp[passage.nZones - 1]);
}
