// The record's byte form in the file, and its two texts.
#include "locorecord.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

// Converts a packed LocoRecord to and from its file form, and keeps its two texts terminated
// within their fields. Encoding and decoding share one table of number positions: each copies the
// whole record, then on a big-endian host reverses every number in place. The name functions
// measure through LocoNameLength, so that comparing and storing agree on where a name is cut.
// WhyNotALocoFile judges a file by its status alone, without opening it.
struct NumberField {
    size_t offset;
    size_t size;
};

// Every number of the record; the bytes in between are texts and reserved bytes, kept as they are.
constexpr NumberField NUMBER_FIELDS[] = {
    {offsetof(LocoRecord, dTubeBore), sizeof(double)},
    {offsetof(LocoRecord, dTubeLength), sizeof(double)},
    {offsetof(LocoRecord, dGrateArea), sizeof(double)},
    {offsetof(LocoRecord, dFireboxArea), sizeof(double)},
    {offsetof(LocoRecord, nTubes), sizeof(int16_t)},
    {offsetof(LocoRecord, dAdhesiveWeight), sizeof(double)},
    {offsetof(LocoRecord, dGauge), sizeof(double)},
    {offsetof(LocoRecord, nCylinders), sizeof(int16_t)},
    {offsetof(LocoRecord, dCylinderBore), sizeof(double)},
    {offsetof(LocoRecord, dPistonStroke), sizeof(double)},
    {offsetof(LocoRecord, dDrivingWheelDia), sizeof(double)},
    {offsetof(LocoRecord, dPressure), sizeof(double)},
    {offsetof(LocoRecord, dNozzleToChoke), sizeof(double)},
    {offsetof(LocoRecord, dChokeDia), sizeof(double)},
    {offsetof(LocoRecord, dNozzleDia), sizeof(double)},
    {offsetof(LocoRecord, dFlueCount), sizeof(double)},
    {offsetof(LocoRecord, dFlueBore), sizeof(double)},
    {offsetof(LocoRecord, dPassesPerFlue), sizeof(double)},
    {offsetof(LocoRecord, dElementOD), sizeof(double)},
};

constexpr size_t NumberBytes() {
    size_t total = 0;
    for (const NumberField &field : NUMBER_FIELDS) {
        total += field.size;
    }
    return total;
}
// A number added to the struct but not to the table would be written in host order; the sum
// catches that at compile time: 17 doubles and 2 integers give 140 bytes, and 140 + 30 + 64 + 32 =
// 266.
static_assert(NumberBytes() + sizeof(LocoRecord::szName) + sizeof(LocoRecord::szComment) +
                      sizeof(LocoRecord::abReserved) ==
                  LOCO_RECORD_SIZE,
              "every number of the record is in NUMBER_FIELDS");

// Turns the numbers between host order and file order; the same step serves both ways.
void SwapNumbersOnBigEndianHost(unsigned char *bytes) {
    if constexpr (std::endian::native != std::endian::little) {
        for (const NumberField &field : NUMBER_FIELDS) {
            std::reverse(bytes + field.offset, bytes + field.offset + field.size);
        }
    }
}

}  // namespace

void EncodeLocoRecord(const LocoRecord *record, unsigned char *bytes) {
    std::memcpy(bytes, record, LOCO_RECORD_SIZE);
    SwapNumbersOnBigEndianHost(bytes);
}

void DecodeLocoRecord(const unsigned char *bytes, LocoRecord *record) {
    // The swap works in place, so it needs a copy: the caller's bytes are const and stay in file
    // order.
    unsigned char hostOrder[LOCO_RECORD_SIZE];
    std::memcpy(hostOrder, bytes, LOCO_RECORD_SIZE);
    SwapNumbersOnBigEndianHost(hostOrder);
    std::memcpy(record, hostOrder, LOCO_RECORD_SIZE);
}

size_t LocoNameLength(const char *name) {
    return strnlen(name, LOCO_NAME_MAX);
}

bool IsSameLocoName(const char *a, const char *b) {
    size_t length = LocoNameLength(a);
    return length == LocoNameLength(b) && std::memcmp(a, b, length) == 0;
}

void SetLocoName(LocoRecord *record, const char *name) {
    size_t length = LocoNameLength(name);
    // memmove, because TerminateLocoTexts passes the record's own szName as the source, and memcpy
    // must not be given overlapping ranges.
    std::memmove(record->szName, name, length);
    record->szName[length] = '\0';
}

void TerminateLocoTexts(LocoRecord *record) {
    SetLocoName(record, record->szName);
    record->szComment[strnlen(record->szComment, LOCO_COMMENT_MAX)] = '\0';
}

void ClearUnownedLocoBytes(LocoRecord *record) {
    // Must come first: the strlen calls below would run past a field that has no terminator.
    TerminateLocoTexts(record);
    const size_t nameEnd = std::strlen(record->szName);
    std::memset(record->szName + nameEnd, 0, sizeof record->szName - nameEnd);
    const size_t commentEnd = std::strlen(record->szComment);
    std::memset(record->szComment + commentEnd, 0, sizeof record->szComment - commentEnd);
    std::memset(record->abReserved, 0, sizeof record->abReserved);
}

std::string WhyNotALocoFile(const struct stat &status) {
    if (S_ISDIR(status.st_mode)) {
        return "is a folder, not a locomotive data file";
    }
    if (!S_ISREG(status.st_mode)) {
        return "is not a regular file, so not a locomotive data file";
    }
    // The size counts only for a regular file, hence the order of the tests. The limit is 32767 *
    // 266 = 8716022 bytes; a file of exactly that size passes.
    if (static_cast<uintmax_t>(status.st_size) > LOCO_FILE_MAX_RECORDS * LOCO_RECORD_SIZE) {
        return "is larger than any locomotive data file can be (more than " +
               std::to_string(LOCO_FILE_MAX_RECORDS) + " records)";
    }
    return "";
}
