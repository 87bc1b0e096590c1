// Steam properties of the cylinder model.
#include "cylindersteam.h"

#include "cylinderfailure.h"
#include "region2.h"
#include "searches.h"
#include "steamtable.h"

#include <cmath>

namespace {

// Both the table lookup and the region 2 calls divide by this same rounded factor, so a psia
// figure means one pressure to both.
constexpr double PSI_PER_MPA = 145;        // MPa = psia / 145
constexpr double PA_PER_MPA = 1e6;
constexpr double J_PER_KJ = 1000;
constexpr double KELVIN = 273.15;          // deg C to K in the steam properties
constexpr double TOP_OF_REGION_2 = 800;    // deg C
constexpr double TEMP_TOLERANCE = 1e-7;    // deg C, of the temperature searches
constexpr double FT3_PER_M3 = 35.3147;
constexpr double LB_PER_KG = 2.20462;

double Pascals(double pressurePsia) {
    return pressurePsia / PSI_PER_MPA * PA_PER_MPA;
}

}  // namespace

Saturation SaturationAt(double pressurePsia) {
    double values[STEAM_TABLE_COLUMNS];
    double index = 0;
    const int16_t found = LookupSteam('P', pressurePsia / PSI_PER_MPA, values, &index);
    if (found == STEAM_TABLE_UNREADABLE) {
        throw CylinderFailure("the steam table could not be read");
    }
    // A result other than 1 is a pressure outside the table. The comparison with the first row
    // picks the message, and its negated form sends a NaN to the first one.
    if (found != 1) {
        if (!(pressurePsia / PSI_PER_MPA > SteamTable[0][STEAM_PRESSURE])) {
            throw CylinderFailure("pressure " + FixedNumber(pressurePsia, 3) +
                                  " psia is at or below the first row of the steam table");
        }
        throw CylinderFailure("pressure " + FixedNumber(pressurePsia, 0) +
                              " psia beyond the steam table");
    }
    // The row index itself is the temperature, so the table's rows must stand 1 deg C apart from
    // 0: index 180.5 reads as 180.5 C.
    return {index, values[0], values[1], values[2], values[3], values[4], values[5]};
}

double RegionTwoEnthalpy(double pressurePsia, double tempC) {
    return if97::h2_pT(Pascals(pressurePsia), tempC + KELVIN) / J_PER_KJ;
}

double RegionTwoVolume(double pressurePsia, double tempC) {
    return if97::v2_pT(Pascals(pressurePsia), tempC + KELVIN);
}

double RegionTwoEntropy(double pressurePsia, double tempC) {
    return if97::s2_pT(Pascals(pressurePsia), tempC + KELVIN) / J_PER_KJ;
}

double DensityOfVolume(double volumeM3Kg) {
    // For example, 0.2 m3/kg is 5 kg/m3, which gives 0.312 lb/ft3.
    return (1 / volumeM3Kg) / FT3_PER_M3 * LB_PER_KG;
}

double TempOfEnthalpy(double pressurePsia, double enthalpy, double saturationTempC) {
    // At constant pressure enthalpy rises with temperature, so there is one crossing to find
    // between saturation and 800 C.
    return Bisect([&](double t) { return RegionTwoEnthalpy(pressurePsia, t) - enthalpy; },
                  saturationTempC, TOP_OF_REGION_2, TEMP_TOLERANCE);
}

SteamState ThrottledSteam(double pressurePsia, double h0) {
    const Saturation sat = SaturationAt(pressurePsia);
    // Throttling keeps the enthalpy, so h0 at or below hg means wet steam at the saturation
    // temperature. With hf 800, hg 2800 and h0 2700, the dryness x is 0.95.
    if (h0 <= sat.hg) {
        const double x = (h0 - sat.hf) / (sat.hg - sat.hf);
        if (!(x > 0)) {
            throw CylinderFailure("the admission steam would be water");
        }
        return {DensityOfVolume(sat.vf + x * (sat.vg - sat.vf)), sat.tempC, x, sat.tempC};
    }
    // The search needs its root inside the bracket, so the 800 C end is tested first.
    if (RegionTwoEnthalpy(pressurePsia, TOP_OF_REGION_2) < h0) {
        throw CylinderFailure("admission steam above 800 C, beyond the steam properties");
    }
    const double t = TempOfEnthalpy(pressurePsia, h0, sat.tempC);
    return {DensityOfVolume(RegionTwoVolume(pressurePsia, t)), t, 1, sat.tempC};
}

double ExhaustDensity(double pressurePsia) {
    return DensityOfVolume(SaturationAt(pressurePsia).vg);
}
