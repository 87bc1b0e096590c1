// The proportions by which locomotive designers compare boilers and engines, from the design's
// dimensions alone.
#pragma once

#include <array>

struct DesignRatioInputs {
    double tubes = 0;              // count
    double tubeBoreIn = 0;         // inside diameter
    double tubeLengthIn = 0;       // tubes and flues alike
    double flues = 0;              // superheater flues, count
    double flueBoreIn = 0;         // inside diameter
    double passesPerFlue = 0;      // element tubes in each flue
    double elementOdIn = 0;        // outside diameter of an element tube
    double fireboxAreaSqIn = 0;    // firebox heating surface
    double grateAreaSqIn = 0;
    double pressurePsig = 0;
    double adhesiveWeightLb = 0;   // 0: none recorded
    double nominalEffortLb = 0;    // TE0
};

// In the order they are reported.
enum DesignRatio {
    RATIO_TUBE_SURFACE,         // sq ft, on the bores
    RATIO_FLUE_SURFACE,         // sq ft, on the bores
    RATIO_EVAPORATIVE_SURFACE,  // firebox + tubes + flues, sq ft
    RATIO_GRATE_AREA,           // sq ft
    RATIO_SURFACE_TO_GRATE,     // evaporative surface / grate area
    RATIO_FIREBOX_TO_GRATE,     // firebox surface / grate area
    RATIO_TUBE_LENGTH_TO_BORE,
    RATIO_FREE_GAS_AREA,        // through tubes and flues, % of the grate area
    RATIO_GRATE_PRESSURE,       // grate area (sq ft) x working pressure (psig)
    RATIO_FACTOR_OF_ADHESION,   // adhesive weight / nominal tractive effort
    DESIGN_RATIOS
};

struct DesignRatios {
    std::array<double, DESIGN_RATIOS> value{};
    // false where the ratio has no divisor: no grate area, tube bore, adhesive weight or effort
    std::array<bool, DESIGN_RATIOS> known{};
};

DesignRatios CalculateDesignRatios(const DesignRatioInputs &inputs);
