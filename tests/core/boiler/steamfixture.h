// A steam table made in memory for the tests, so that no table file is read.
#pragma once

// Fills SteamTable with a smooth, strictly rising saturation pressure (MPa) and a plausible steam
// enthalpy (kJ/kg) in every row, and marks the table as loaded.
void FillSteamTable();

// Scales the pressure column so that row `row` holds exactly the pressure p (MPa): a lookup of p
// then finds the saturation temperature `row` deg C exactly.
void PinSteamPressure(int row, double p);

// The absolute pressure in MPa, (psig + 14.7) / 145, that the firebox model looks up for a
// working pressure in psig.
double AbsolutePressure(double psig);
