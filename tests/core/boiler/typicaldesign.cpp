// A typical full-size design and the chain of models run on it.
#include "typicaldesign.h"

#include "boilercalc.h"
#include "boilerstate.h"

// Resets all the inputs before filling them, so the flue and element fields stay at zero. Areas
// are in square inches: 41.25 * 144 = 5940.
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

// Writes the two outputs only when the model succeeds, so callers must check the status first. The
// blastpipe pressure comes out absolute, in MPa.
ModelStatus RunModels(double *pDraught, double *pBlastpipePressure) {
    const ModelStatus status = CalculateBoilerPerformance();
    if (status == MODEL_OK) {
        *pDraught = BoilerResults.dDraught;
        *pBlastpipePressure = BoilerResults.dBlastpipePressure / PSI_PER_MPA + ATMOSPHERE_MPA;
    }
    return status;
}
