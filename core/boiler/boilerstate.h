// The two records through which the boiler calculation and its models exchange inputs,
// intermediate values and results, and the unit conversions of the model.
#pragma once

#include <cstdint>

// Dimensions and firing data, in the units the dialogs use; the models convert them.
struct BoilerInputs_t {
    char szName[30];         // locomotive name, the combobox selection
    double dTubeBore;        // in
    double dTubeLength;      // in
    double dGrateArea;       // sq in
    double dFireboxArea;     // sq in
    int16_t nTubes;          // count
    double dCoalSize;        // in
    double dFirebedDepth;    // in
    double dCalorificValue;  // Btu/lb
    double dGasFireRatio;    // gas leaving the fire / fire temperature
    double dSatTemp;         // deg C, from the steam table
    double dPressure;        // psig
    double dNozzleToChoke;   // in
    double dChokeDia;        // in
    double dNozzleDia;       // in
    double dFlueCount;       // count
    double dFlueBore;        // in
    double dPassesPerFlue;   // count
    double dElementOD;       // in
    double dExcessAir;       // per cent
    double dGrateLoading;    // lb/sq ft hr
};

// Every intermediate and final result, in SI units unless noted.
struct BoilerResults_t {
    double dFireTemp;           // deg C
    double dFireGasTemp;        // deg C
    double dTubeInletTemp;      // deg C
    double dSmokeboxTemp;       // deg C
    double dFireboxVacuum;      // inches of water, negative below atmosphere
    double dSmokeboxVacuum;     // inches of water, negative below atmosphere
    double dGasFlow;            // kg/s
    double dEvaporation;        // kg/s
    double dConvectiveHeat;     // kW
    double dRadiantHeat;        // kW
    double dHeatToSteam;        // kW
    double dEfficiency;         // per cent
    double dSteamEnthalpy;      // kJ/kg
    double dTubeLoss;           // Pa
    double dFirebedLoss;        // Pa
    double dDraught;            // Pa
    double dHeatReleased;       // kW
    double dBlastpipePressure;  // psig
    double dTubeReynolds;       // -
};

// One of each a thread, so that threads calculate side by side; zero when the thread starts, with
// no code run to make them, so that reaching them costs what reaching a global does.
extern thread_local constinit BoilerInputs_t BoilerInputs;
extern thread_local constinit BoilerResults_t BoilerResults;

// Unit conversions, with the decimal values the model is defined with.
constexpr double INCHES_PER_METRE = 39.37;         // length in / 39.37; area / 39.37 / 39.37
constexpr double GRATE_LOADING_TO_SI = 0.001357;   // lb/sq ft hr to kg/m2 s
constexpr double BTU_PER_LB_TO_KJ_PER_KG = 2.325;  // Btu/lb to kJ/kg
constexpr double ATMOSPHERE_PSI = 14.7;            // psig + 14.7 = psia
constexpr double PSI_PER_MPA = 145;                // psia / 145 = MPa absolute
constexpr double ATMOSPHERE_MPA = 0.1013;          // MPa absolute
constexpr double PA_PER_MPA = 1000000.0;
constexpr double GRAVITY = 9.81;                 // Pa / 9.81 = mm of water
constexpr double MM_PER_INCH = 25.4;             // mm of water / 25.4 = inches of water
constexpr double LB_PER_HR_PER_KG_PER_S = 7934;  // kg/s to lb/hr
constexpr double KELVIN_OFFSET = 273;            // deg C + 273 = K
constexpr double AIR_INLET_TEMP = 20;            // deg C, air entering below the grate
constexpr double GAS_SPECIFIC_HEAT = 1;          // kJ/kg K, air and flue gas
