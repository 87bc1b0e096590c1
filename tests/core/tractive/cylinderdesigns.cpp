// The worked designs of the cylinder model.
#include "cylinderdesigns.h"

#include "cylindersteam.h"
#include "steamtable.h"

#include <gtest/gtest.h>

// Supplies the inputs of two designs and the steam table they are worked with. Load the table
// before calling WorkedDesignB, which looks up its steam temperature there.
CylinderDesign WorkedDesignA() {
    CylinderDesign d;
    d.cylinders = 2;
    d.boreIn = 20;
    d.strokeIn = 28;
    d.wheelDiaIn = 69;
    d.pressurePsig = 210;
    d.adhesiveWeightLb = 112000;
    d.nozzleDiaIn = 5.375;
    d.flueCount = 27;
    d.evaporationLbHr = 14189.393;
    d.steamTempC = 397.5;
    d.outletEnthalpy = 3250.1804;
    return d;
}

CylinderDesign WorkedDesignB() {
    CylinderDesign d;
    d.cylinders = 2;
    d.boreIn = 2.625;
    d.strokeIn = 3.75;
    d.wheelDiaIn = 10.5;
    d.pressurePsig = 95;
    d.adhesiveWeightLb = 480;
    d.nozzleDiaIn = 0.375;
    d.flueCount = 2;
    d.evaporationLbHr = 186.0828;
    // Saturated steam has the temperature of its pressure: 95 psig is 109.7 psia, since the table
    // takes absolute pressure.
    d.steamTempC = SaturationAt(95 + 14.7).tempC;
    d.outletEnthalpy = 2766.0005;
    return d;
}

void LoadShippedSteamTable() {
    ASSERT_EQ(LoadSteamTable(KORVEL_STEAM_FILE), 1);
}
