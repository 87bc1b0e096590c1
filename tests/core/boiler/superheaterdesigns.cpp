// The two designs of the superheater model's worked figures.
#include "superheaterdesigns.h"

// Design A has both passes and an element diameter, so its flues carry a superheater. The pressure
// is in psi gauge, lengths are in inches and areas in square inches.
void SetDesignA() {
    // Clears every input first, so nothing a previous test set remains in a field not assigned
    // below.
    BoilerInputs = BoilerInputs_t{};
    BoilerInputs_t &in = BoilerInputs;
    in.dPressure = 210;
    in.dGrateArea = 4176;
    in.nTubes = 138;
    in.dTubeLength = 192;
    in.dTubeBore = 1.8125;
    in.dFireboxArea = 24600;
    in.dChokeDia = 15.75;
    in.dNozzleDia = 5.375;
    in.dFlueCount = 27;
    in.dFlueBore = 5.25;
    in.dPassesPerFlue = 4;
    in.dElementOD = 1.1875;
    in.dCoalSize = 1.25;
    in.dFirebedDepth = 9;
    in.dCalorificValue = 13200;
    in.dGasFireRatio = 0.92;
    in.dExcessAir = 45;
    in.dGrateLoading = 70;
}

void SetDesignB() {
    BoilerInputs = BoilerInputs_t{};
    BoilerInputs_t &in = BoilerInputs;
    in.dPressure = 95;
    in.dGrateArea = 72;
    in.nTubes = 11;
    in.dTubeLength = 26;
    in.dTubeBore = 0.5625;
    in.dFireboxArea = 560;
    in.dChokeDia = 1.125;
    in.dNozzleDia = 0.375;
    in.dFlueCount = 2;
    in.dFlueBore = 1.0625;
    // Either this or the element diameter being 0 would make the flues bare; both are set.
    in.dPassesPerFlue = 0;
    in.dElementOD = 0;
    in.dCoalSize = 0.5;
    in.dFirebedDepth = 4;
    in.dCalorificValue = 13500;
    in.dGasFireRatio = 0.95;
    in.dExcessAir = 60;
    in.dGrateLoading = 30;
}
