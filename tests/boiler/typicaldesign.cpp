// A typical full-size design and the chain of models run on it.
#include "typicaldesign.h"

#include "boilerstate.h"
#include "firebed.h"
#include "firebox.h"
#include "firetubes.h"
#include "frontend.h"
#include "gaslosses.h"

namespace {

constexpr double FEED_WATER_ENTHALPY = 63;  // kJ/kg

}  // namespace

void SetTypicalDesign() {
    BoilerInputs = {};
    BoilerInputs.dTubeBore = 2.0;
    BoilerInputs.dTubeLength = 228;
    BoilerInputs.dGrateArea = 5940;     // 41.25 sq ft
    BoilerInputs.dFireboxArea = 28800;  // 200 sq ft
    BoilerInputs.nTubes = 121;
    BoilerInputs.dCoalSize = 2;
    BoilerInputs.dFirebedDepth = 6;
    BoilerInputs.dCalorificValue = 13000;
    BoilerInputs.dGasFireRatio = 1.0;
    BoilerInputs.dPressure = 225;
    BoilerInputs.dChokeDia = 16;
    BoilerInputs.dNozzleDia = 5;
    BoilerInputs.dExcessAir = 50;
    BoilerInputs.dGrateLoading = 25;
}

double TypicalGrateLoading() {
    return BoilerInputs.dGrateLoading * GRATE_LOADING_TO_SI;
}

ModelStatus RunModels(double *pDraught, double *pBlastpipePressure) {
    const double G = TypicalGrateLoading();
    const double q = BoilerInputs.dCalorificValue * BTU_PER_LB_TO_KJ_PER_KG;
    ModelStatus status = CalcFirebed(G);
    if (status == MODEL_OK) {
        status = CalcFireboxConvection(BoilerResults.dFireTemp);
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
    const double A = BoilerInputs.dGrateArea / INCHES_PER_METRE / INCHES_PER_METRE;
    BoilerResults.dHeatToSteam = q * G * A - BoilerResults.dGasFlow * GAS_SPECIFIC_HEAT *
                                                 (BoilerResults.dSmokeboxTemp - AIR_INLET_TEMP);
    BoilerResults.dEvaporation =
        BoilerResults.dHeatToSteam / (BoilerResults.dSteamEnthalpy - FEED_WATER_ENTHALPY);
    status = CalcDraught(pDraught);
    if (status == MODEL_OK) {
        status = CalcBlastpipePressure(pBlastpipePressure);
    }
    return status;
}
