// The saturation table of water and steam, looked up by pressure or by fractional row index
// (the saturation temperature in deg C), with linear interpolation.
#pragma once

#include <cstdint>

constexpr int STEAM_TABLE_ROWS = 375;  // rows 0 to 373 are 0 to 373 deg C; row 374 closes it
constexpr int STEAM_TABLE_COLUMNS = 7;
constexpr int STEAM_ENTHALPY_VAPOUR = 3;  // kJ/kg, column of the saturated steam's enthalpy
constexpr int STEAM_PRESSURE = 6;         // MPa absolute, the key of the lookup by pressure

extern double SteamTable[STEAM_TABLE_ROWS][STEAM_TABLE_COLUMNS];
extern int16_t bSteamTableLoaded;  // -1 once loaded

// Result of LookupSteam when the table file could not be loaded: the reason has been written to
// standard output and the table stays unloaded, so a later lookup tries again.
constexpr int16_t STEAM_TABLE_UNREADABLE = -1;

// Loads the table from the named file; FALSE (0) when it cannot be opened, when it is not a
// regular file of the table's size (a folder, a pipe or a device is never waited on or read),
// when it cannot be read whole or closed, when a value is infinite or not a number, or when its
// pressure column does not rise from row to row.
int16_t LoadSteamTable(const char *fileName);
// The reason the last load failed, as it was written to standard output.
const char *SteamTableFailure(void);

// mode 'P': key is an absolute pressure in MPa; any other mode: key is the fractional row index.
// 1 on success, with values and index written; 0 when the index is 374 or more, at or below the
// pressure of row 0, or negative (outputs untouched); STEAM_TABLE_UNREADABLE when the table file
// "binpstm.bin" of the current directory could not be loaded.
int16_t LookupSteam(char mode, double key, double values[STEAM_TABLE_COLUMNS], double *index);
