// A smooth steam table in memory for the tests.
#include "steamfixture.h"

#include <cmath>

#include "steamtable.h"

void FillSteamTable() {
    for (int i = 0; i < STEAM_TABLE_ROWS; ++i) {
        const double t = i;
        for (double &value : SteamTable[i]) {
            value = t;
        }
        // Magnus's approximation of the saturation pressure, and a quadratic for the enthalpy.
        SteamTable[i][STEAM_PRESSURE] = 0.00061094 * std::exp(17.625 * t / (t + 243.04));
        SteamTable[i][STEAM_ENTHALPY_VAPOUR] = 2501 + 1.9 * t - 0.004 * t * t;
    }
    bSteamTableLoaded = -1;
}

void PinSteamPressure(int row, double p) {
    const double scale = p / SteamTable[row][STEAM_PRESSURE];
    for (auto &values : SteamTable) {
        values[STEAM_PRESSURE] *= scale;
    }
    SteamTable[row][STEAM_PRESSURE] = p;
}

double AbsolutePressure(double psig) {
    return (psig + 14.7) / 145;
}
