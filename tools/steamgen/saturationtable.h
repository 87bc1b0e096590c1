// The saturation states of water and steam at 0, 1, ... 373 deg C and at the critical point, in
// the rows and columns of the program's steam table.
#pragma once

#include <array>

#include "steamtable.h"

using SteamRow = std::array<double, STEAM_TABLE_COLUMNS>;
using SteamRows = std::array<SteamRow, STEAM_TABLE_ROWS>;

// Columns: specific volume of the saturated liquid and vapour (m3/kg), their specific enthalpies
// (kJ/kg) and specific entropies (kJ/(kg K)), and the saturation pressure (MPa).
SteamRow SaturationRow(int tCelsius);
SteamRow CriticalRow();

// Rows 0 to 373 at their temperatures in deg C, row 374 at the critical point.
SteamRows ComputeSteamTable();
