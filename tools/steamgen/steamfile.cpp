// The steam table file: the rows encoded as little-endian doubles whatever the host's byte order.
#include "steamfile.h"

#include <bit>
#include <cstdint>
#include <cstdio>

SteamFileBytes EncodeSteamTable(const SteamRows &rows) {
    SteamFileBytes bytes{};
    size_t at = 0;
    for (const SteamRow &row : rows) {
        for (double value : row) {
            const auto bits = std::bit_cast<uint64_t>(value);
            for (int b = 0; b < 8; ++b) {
                bytes[at++] = static_cast<unsigned char>(bits >> (8 * b));
            }
        }
    }
    return bytes;
}

bool WriteSteamFile(const char *path, const SteamRows &rows) {
    const SteamFileBytes bytes = EncodeSteamTable(rows);
    FILE *fp = std::fopen(path, "wb");
    if (fp == nullptr) {
        return false;
    }
    const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), fp);
    return std::fclose(fp) == 0 && written == bytes.size();
}
