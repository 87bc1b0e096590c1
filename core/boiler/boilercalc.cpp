// The boiler calculation: the models in their order, the driver's own heat balance, front end,
// efficiency and vacuums, and the results in the units and decimals the dialog shows.
#include "boilercalc.h"

#include "firebed.h"
#include "firebox.h"
#include "firetubes.h"
#include "frontend.h"
#include "gaslosses.h"

namespace {

constexpr double FEED_WATER_ENTHALPY = 63;  // kJ/kg

// Pa to inches of water.
double InchesOfWater(double pascals) {
    return pascals / GRAVITY / MM_PER_INCH;
}

// Runs on the records themselves; a failure can leave the models before it with their results.
ModelStatus RunBoilerModels() {
    BoilerResults_t &r = BoilerResults;
    const double G = BoilerInputs.dGrateLoading * GRATE_LOADING_TO_SI;        // kg/m2 s
    const double q = BoilerInputs.dCalorificValue * BTU_PER_LB_TO_KJ_PER_KG;  // kJ/kg

    ModelStatus status = CalcFirebed(G);
    if (status == MODEL_OK) {
        status = CalcFireboxConvection(r.dFireTemp);
    }
    if (status == MODEL_OK) {
        status = CalcTubes();
    }
    if (status == MODEL_OK) {
        status = CalcGasPressureLosses();
    }
    if (status != MODEL_OK) {
        return status;
    }

    // Heat released less the heat the flue gas carries into the smokebox above the air's 20 deg C.
    const double A = BoilerInputs.dGrateArea / INCHES_PER_METRE / INCHES_PER_METRE;  // m2
    r.dHeatToSteam =
        q * G * A - r.dGasFlow * GAS_SPECIFIC_HEAT * (r.dSmokeboxTemp - AIR_INLET_TEMP);
    r.dEvaporation = r.dHeatToSteam / (r.dSteamEnthalpy - FEED_WATER_ENTHALPY);

    double draught;
    status = CalcDraught(&draught);
    if (status != MODEL_OK) {
        return status;
    }
    r.dDraught = draught;
    double blastpipe;
    status = CalcBlastpipePressure(&blastpipe);
    if (status != MODEL_OK) {
        return status;
    }
    r.dBlastpipePressure = (blastpipe - ATMOSPHERE_MPA) * PSI_PER_MPA;  // MPa absolute to psig

    r.dEfficiency = r.dHeatToSteam / r.dHeatReleased * 100;
    r.dFireboxVacuum = -InchesOfWater(r.dFirebedLoss);
    r.dSmokeboxVacuum = -InchesOfWater(r.dFirebedLoss + r.dTubeLoss);
    return MODEL_OK;
}

}  // namespace

ModelStatus CalculateBoilerPerformance(void) {
    // The models write the records as they go: what they wrote is taken back on a failure.
    const BoilerResults_t resultsBefore = BoilerResults;
    const double dSatTempBefore = BoilerInputs.dSatTemp;
    const ModelStatus status = RunBoilerModels();
    if (status != MODEL_OK) {
        BoilerResults = resultsBefore;
        BoilerInputs.dSatTemp = dSatTempBefore;
    }
    return status;
}

void GetShownBoilerResults(const BoilerResults_t &results,
                           ShownBoilerResult shown[SHOWN_BOILER_RESULTS]) {
    const BoilerResults_t &r = results;
    using K = BoilerResultKey;
    // clang-format off
    const ShownBoilerResult table[SHOWN_BOILER_RESULTS] = {
    //   result                value                                        decimals
        {K::FireTemp,          r.dFireTemp,                                 0},
        {K::Evaporation,       LB_PER_HR_PER_KG_PER_S * r.dEvaporation,     1},
        {K::TubeInletTemp,     r.dTubeInletTemp,                            1},
        {K::SmokeboxTemp,      r.dSmokeboxTemp,                             1},
        {K::GasFlow,           LB_PER_HR_PER_KG_PER_S * r.dGasFlow,         1},
        {K::HeatToSteam,       r.dHeatToSteam,                              2},
        {K::RadiantHeat,       r.dRadiantHeat,                              1},
        {K::ConvectiveHeat,    r.dConvectiveHeat,                           1},
        {K::FireboxVacuum,     -r.dFireboxVacuum,                           2},
        {K::SmokeboxVacuum,    -r.dSmokeboxVacuum,                          2},
        {K::BlastpipePressure, r.dBlastpipePressure,                        2},
        {K::Efficiency,        r.dEfficiency,                               2},
        {K::TubeReynolds,      r.dTubeReynolds,                             2},
        {K::Draught,           InchesOfWater(r.dDraught),                   2},
    };
    // clang-format on
    for (int i = 0; i < SHOWN_BOILER_RESULTS; ++i) {
        shown[i] = table[i];
    }
}
