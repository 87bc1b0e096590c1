// Heating surfaces, grate and gas area proportions, and the factor of adhesion of a design.
#include "designratios.h"

#include <cmath>

namespace {

constexpr double SQ_IN_PER_SQ_FT = 144.0;
constexpr double PER_CENT = 100.0;

// Heating surface of count tubes on their bore, sq ft: count x pi x bore x length / 144.
double BoreSurface(double count, double boreIn, double lengthIn) {
    return count * M_PI * boreIn * lengthIn / SQ_IN_PER_SQ_FT;
}

double CircleArea(double diameter) {
    return M_PI * diameter * diameter / 4;
}

void Set(DesignRatios &ratios, DesignRatio ratio, double value) {
    ratios.value[ratio] = value;
    ratios.known[ratio] = true;
}

// numerator / divisor, where the divisor is positive.
void SetQuotient(DesignRatios &ratios, DesignRatio ratio, double numerator, double divisor) {
    if (divisor > 0) {
        Set(ratios, ratio, numerator / divisor);
    }
}

}  // namespace

DesignRatios CalculateDesignRatios(const DesignRatioInputs &in) {
    DesignRatios ratios;
    const double tubeSurface = BoreSurface(in.tubes, in.tubeBoreIn, in.tubeLengthIn);
    const double flueSurface = BoreSurface(in.flues, in.flueBoreIn, in.tubeLengthIn);
    const double fireboxSurface = in.fireboxAreaSqIn / SQ_IN_PER_SQ_FT;
    const double evaporativeSurface = fireboxSurface + tubeSurface + flueSurface;
    const double grateArea = in.grateAreaSqIn / SQ_IN_PER_SQ_FT;
    // Tubes x pi d^2 / 4 + flues x pi (D^2 - passes x element OD^2) / 4, sq in.
    const double freeGasArea =
        in.tubes * CircleArea(in.tubeBoreIn) +
        in.flues * (CircleArea(in.flueBoreIn) - in.passesPerFlue * CircleArea(in.elementOdIn));

    Set(ratios, RATIO_TUBE_SURFACE, tubeSurface);
    Set(ratios, RATIO_FLUE_SURFACE, flueSurface);
    Set(ratios, RATIO_EVAPORATIVE_SURFACE, evaporativeSurface);
    Set(ratios, RATIO_GRATE_AREA, grateArea);
    SetQuotient(ratios, RATIO_SURFACE_TO_GRATE, evaporativeSurface, grateArea);
    SetQuotient(ratios, RATIO_FIREBOX_TO_GRATE, fireboxSurface, grateArea);
    SetQuotient(ratios, RATIO_TUBE_LENGTH_TO_BORE, in.tubeLengthIn, in.tubeBoreIn);
    SetQuotient(ratios, RATIO_FREE_GAS_AREA, PER_CENT * freeGasArea, in.grateAreaSqIn);
    Set(ratios, RATIO_GRATE_PRESSURE, grateArea * in.pressurePsig);
    if (in.adhesiveWeightLb > 0) {
        SetQuotient(ratios, RATIO_FACTOR_OF_ADHESION, in.adhesiveWeightLb, in.nominalEffortLb);
    }
    return ratios;
}
