// The second boiler model: the first model's firebed and firebox, then the gas divided between
// the firetubes and the superheater flues by equal draught loss, a superheater in the flues
// behind a steam-side film, and the steam temperature from the superheater's heat balance.
#pragma once

#include <cstddef>
#include <cstdint>

#include "superheaterstatus.h"

// The model's results; SI units unless noted.
struct SuperheaterResults_t {
    double dEvaporation;        // kg/s
    double dSteamTemp;          // deg C, leaving the superheater; dSatTemp without elements
    double dSteamEnthalpy;      // kJ/kg of the outlet steam: dSatEnthalpy + the superheat gain
    double dSatTemp;            // deg C, at the working pressure
    double dSatEnthalpy;        // kJ/kg, saturated steam, from the steam table
    double dSmokeboxTemp;       // deg C, the gas of tubes and flues mixed
    double dTubeOutletTemp;     // deg C
    double dFlueOutletTemp;     // deg C; dTubeOutletTemp without flues
    double dFlueShare;          // share of the gas through the flues, 0 to 1
    double dHeatToSteam;        // kW, to water and steam
    double dSuperheaterHeat;    // kW, of dHeatToSteam
    double dEfficiency;         // per cent
    double dFireboxVacuum;      // inches of water, positive below atmosphere
    double dSmokeboxVacuum;     // inches of water, positive below atmosphere
    double dDraught;            // Pa, of the front end
    double dBlastpipePressure;  // psig
    double dFireTemp;           // deg C, the first model's firebed
    double dTubeInletTemp;      // deg C, into tubes and flues, the first model's firebox
    double dGasFlow;            // kg/s
    double dHeatReleased;       // kW
    double dFilmCoefficient;    // W/(m2 K), steam side of the elements; 0 without elements
    int32_t nFilmPasses;        // of the steam-film substitution
    int32_t nTubeSteps;         // of the march along a tube
    int32_t nFlueSteps[2];      // of the march along a flue, by zone; 0 where there is none
};

extern thread_local constinit SuperheaterResults_t SuperheaterResults;

constexpr size_t SUPERHEATER_ERROR_SIZE = 160;
extern thread_local constinit char SuperheaterError[SUPERHEATER_ERROR_SIZE];

// Runs on BoilerInputs in the dialogs' units, the four superheater fields included, with the
// steam table of the current folder. On SUPERHEATER_OK writes SuperheaterResults; on a failure
// writes its message to SuperheaterError and leaves SuperheaterResults as it was. Either way
// BoilerInputs and BoilerResults are as they were.
SuperheaterStatus CalculateSuperheaterPerformance(void);

// One of the results the dialog shows, in its order.
struct ShownSuperheaterResult {
    const char *szLabel;
    double dValue;      // in the unit of the label
    int16_t nDecimals;  // as %.*f formats it
};
constexpr int SHOWN_SUPERHEATER_RESULTS = 13;
void GetShownSuperheaterResults(const SuperheaterResults_t &results,
                                ShownSuperheaterResult shown[SHOWN_SUPERHEATER_RESULTS]);
