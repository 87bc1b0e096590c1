// The saturation table of water and steam, read once from binpstm.bin, and its lookup.
#include "steamtable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

double SteamTable[STEAM_TABLE_ROWS][STEAM_TABLE_COLUMNS];
int16_t bSteamTableLoaded = 0;

namespace {

constexpr int LAST_LOOKUP_ROW = STEAM_TABLE_ROWS - 2;  // 373: row 374 only closes the table
constexpr size_t STEAM_FILE_SIZE = sizeof(double) * STEAM_TABLE_ROWS * STEAM_TABLE_COLUMNS;

double DecodeLittleEndianDouble(const unsigned char *bytes) {
    unsigned char ordered[sizeof(double)];
    for (size_t b = 0; b < sizeof(double); ++b) {
        ordered[b] =
            std::endian::native == std::endian::little ? bytes[b] : bytes[sizeof(double) - 1 - b];
    }
    double value;
    std::memcpy(&value, ordered, sizeof value);
    return value;
}

constexpr size_t FAILURE_SIZE = 512;
char szLoadFailure[FAILURE_SIZE];

int16_t ReportLoadFailure(const char *line) {
    std::snprintf(szLoadFailure, sizeof szLoadFailure, "%s", line);
    std::printf("%s\n", line);
    std::fflush(stdout);
    return 0;
}

// Opens the table without waiting on a pipe or a device, and only a regular file of the
// table's size: another file is refused, named, before anything is read. nullptr on a failure,
// which has been reported.
FILE *OpenTableFile(const char *fileName) {
    const int fd = ::open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        ReportLoadFailure("Failed to open binary steam file");
        return nullptr;
    }
    struct stat status;
    char line[FAILURE_SIZE];
    line[0] = '\0';
    if (::fstat(fd, &status) != 0) {
        std::snprintf(line, sizeof line, "Failed to open binary steam file");
    } else if (S_ISDIR(status.st_mode)) {
        std::snprintf(line, sizeof line, "%s is a folder, not a steam table", fileName);
    } else if (!S_ISREG(status.st_mode)) {
        std::snprintf(line, sizeof line, "%s is not a regular file, so not a steam table",
                      fileName);
    } else if (static_cast<uintmax_t>(status.st_size) < STEAM_FILE_SIZE) {
        std::snprintf(line, sizeof line, "Binary steam file is incomplete");
    } else if (static_cast<uintmax_t>(status.st_size) > STEAM_FILE_SIZE) {
        std::snprintf(line, sizeof line, "Binary steam file is too long");
    }
    FILE *fp = line[0] == '\0' ? ::fdopen(fd, "rb") : nullptr;
    if (fp == nullptr) {
        ::close(fd);  // only opened, nothing to lose
        ReportLoadFailure(line[0] != '\0' ? line : "Failed to open binary steam file");
    }
    return fp;
}

}  // namespace

int16_t LoadSteamTable(const char *fileName) {
    FILE *fp = OpenTableFile(fileName);
    if (fp == nullptr) {
        return 0;
    }
    static unsigned char bytes[STEAM_FILE_SIZE];
    size_t nRead = std::fread(bytes, 1, sizeof bytes, fp);
    // A longer file is some other table, whose rows would be misread.
    const bool bLonger = nRead == sizeof bytes && std::fgetc(fp) != EOF;
    const bool bReadError = std::ferror(fp) != 0;
    if (std::fclose(fp) != 0) {
        return ReportLoadFailure("Failed to close BINARY file");
    }
    if (bReadError || nRead != sizeof bytes) {
        return ReportLoadFailure("Binary steam file is incomplete");
    }
    if (bLonger) {
        return ReportLoadFailure("Binary steam file is too long");
    }

    static double rows[STEAM_TABLE_ROWS][STEAM_TABLE_COLUMNS];
    for (int i = 0; i < STEAM_TABLE_ROWS; ++i) {
        for (int j = 0; j < STEAM_TABLE_COLUMNS; ++j) {
            rows[i][j] =
                DecodeLittleEndianDouble(bytes + sizeof(double) * (i * STEAM_TABLE_COLUMNS + j));
            if (!std::isfinite(rows[i][j])) {
                return ReportLoadFailure("Binary steam file holds a value that is not a number");
            }
        }
        // A pressure that does not rise would give quietly wrong lookups.
        if (i > 0 && !(rows[i][STEAM_PRESSURE] > rows[i - 1][STEAM_PRESSURE])) {
            return ReportLoadFailure("Binary steam file is out of order");
        }
    }
    std::memcpy(SteamTable, rows, sizeof SteamTable);
    bSteamTableLoaded = -1;
    return 1;
}

const char *SteamTableFailure(void) {
    return szLoadFailure;
}

int16_t LookupSteam(char mode, double key, double values[STEAM_TABLE_COLUMNS], double *index) {
    if (bSteamTableLoaded != -1 && !LoadSteamTable("binpstm.bin")) {
        return STEAM_TABLE_UNREADABLE;
    }

    double rowIndex = key;
    if (mode == 'P') {
        int i = 0;
        while (key > SteamTable[i][STEAM_PRESSURE] && i <= LAST_LOOKUP_ROW) {
            i = i + 1;
        }
        if (i == 0) {
            return 0;  // at or below the pressure of row 0: no row before it to interpolate from
        }
        rowIndex =
            (i - 1) + (key - SteamTable[i - 1][STEAM_PRESSURE]) /
                          (SteamTable[i][STEAM_PRESSURE] - SteamTable[i - 1][STEAM_PRESSURE]);
    }
    if (!(rowIndex >= 0 && rowIndex < LAST_LOOKUP_ROW + 1)) {
        return 0;  // beyond the table, negative, or not a number
    }

    int k = static_cast<int>(rowIndex);
    for (int j = 0; j < STEAM_TABLE_COLUMNS; ++j) {
        values[j] = SteamTable[k][j] + (rowIndex - k) * (SteamTable[k + 1][j] - SteamTable[k][j]);
    }
    *index = rowIndex;
    return 1;
}
