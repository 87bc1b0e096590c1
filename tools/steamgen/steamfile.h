// The steam table as the bytes of its file: every value an IEEE 754 double, little-endian, row
// after row, with nothing between them.
#pragma once

#include <array>

#include "saturationtable.h"

constexpr int STEAM_FILE_BYTES = STEAM_TABLE_ROWS * STEAM_TABLE_COLUMNS * 8;

using SteamFileBytes = std::array<unsigned char, STEAM_FILE_BYTES>;

SteamFileBytes EncodeSteamTable(const SteamRows &rows);

// Writes the table to the named file; false when the file cannot be written whole.
bool WriteSteamFile(const char *path, const SteamRows &rows);
