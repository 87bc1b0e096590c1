// The gas passages of the superheater model, firetubes and superheater flues, as sequences of
// zones; the march of the gas along one and its draught loss.
#pragma once

#include <cstdint>

#include "superheaterstatus.h"

constexpr int ZONE_STEP_LIMIT = 100000;  // steps of one zone

struct GasZone {
    double dLength;            // m
    double dArea;              // m2, the free gas area of all the passages together
    double dWallPerimeter;     // m, of the water wall, one passage
    double dElementPerimeter;  // m, of the superheater element, one passage
    double dHydraulicDia;      // m
    int32_t nSteps;            // steps of the march
    double dStepScale;         // step length / hydraulic diameter
};

struct GasPassage {
    GasZone zones[2];  // from the firebox end
    int nZones;
    double dElementRatio;  // element pipe outside / inside diameter; 0 without an element
};

// The sinks the gas gives heat to along a passage.
struct PassageSinks {
    double dSatTemp;    // deg C, the water wall, and the wall of the viscosity correction
    double dSteamTemp;  // deg C, the mean steam temperature in the elements
    double dFilmCoeff;  // W/(m2 K), inside the element pipe
};

// The gas temperatures at the ends of each zone and the heat the gas gave up.
struct PassageMarch {
    double dInletTemp[2];   // deg C
    double dOutletTemp[2];  // deg C
    double dWaterHeat;      // kW
    double dSteamHeat;      // kW
};

// N firetubes of bore d over length L (m), stepped one bore at a time as the first model steps
// them. SUPERHEATER_PASSAGE_TOO_LONG past ZONE_STEP_LIMIT steps.
SuperheaterStatus MakeTubePassage(double N, double d, double L, GasPassage *pPassage);

// N flues of bore D over length L (m); with n legs of element pipe of outside diameter dOut
// and bore dIn in each (n > 0 and dOut > 0), a bare entry zone of setback x L and the element
// zone behind it. SUPERHEATER_ELEMENTS_FILL_FLUES when the elements leave no gas area.
SuperheaterStatus MakeFluePassage(double N, double D, double L, double n, double dOut, double dIn,
                            double setback, GasPassage *pPassage);

// Follows a gas flow m (kg/s) entering at T1 (deg C) through the passage.
PassageMarch MarchPassage(const GasPassage &passage, double m, double T1,
                          const PassageSinks &sinks);

// Pa: the draught loss of a gas flow m through the passage whose march gave `march`; sets
// *pOutsideFit when a zone's flow lies below the laminar friction fit.
double PassageLoss(const GasPassage &passage, double m, const PassageMarch &march,
                   bool *pOutsideFit);
