// The two worked designs of the cylinder model, with the boiler side their firing gives.
#pragma once

#include "cylindermodel.h"

// Full size, superheated: 2 cylinders 20 x 28 in, 69 in wheels, 210 psig, at 70 lb/sq ft hr.
CylinderDesign WorkedDesignA();
// 7 1/4 in gauge, bare flues (saturated): 2 cylinders 2.625 x 3.75 in, 10.5 in wheels, 95 psig,
// at 60 lb/sq ft hr.
CylinderDesign WorkedDesignB();

// Loads the shipped steam table.
void LoadShippedSteamTable();
