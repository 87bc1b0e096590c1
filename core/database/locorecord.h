// One locomotive design: the 266-byte record of the data file, laid out exactly as on disk
// (no padding; numbers little-endian, IEEE 754 doubles and 16-bit two's complement integers).
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>

#pragma pack(push, 1)
struct LocoRecord {
    char szName[30];          // the key; at most 29 characters and the terminator
    double dTubeBore;         // in
    double dTubeLength;       // in
    double dGrateArea;        // sq in
    double dFireboxArea;      // sq in
    int16_t nTubes;           // count
    double dAdhesiveWeight;   // lb
    double dGauge;            // in
    int16_t nCylinders;       // count
    double dCylinderBore;     // in
    double dPistonStroke;     // in
    double dDrivingWheelDia;  // in
    double dPressure;         // psig
    double dNozzleToChoke;    // in
    double dChokeDia;         // in
    double dNozzleDia;        // in
    double dFlueCount;        // count, held as a double
    double dFlueBore;         // in
    double dPassesPerFlue;    // count, held as a double
    double dElementOD;        // in
    char szComment[64];       // at most 63 characters and the terminator
    uint8_t abReserved[32];   // never set by the program
};
#pragma pack(pop)

constexpr size_t LOCO_RECORD_SIZE = 266;
constexpr size_t LOCO_NAME_MAX = 29;
constexpr size_t LOCO_COMMENT_MAX = 63;
// The most records a data file can hold: the program counts records in 16 bits. A larger file
// is not a data file and is refused before it is read.
constexpr size_t LOCO_FILE_MAX_RECORDS = 32767;

static_assert(sizeof(LocoRecord) == LOCO_RECORD_SIZE);
static_assert(offsetof(LocoRecord, szName) == 0);
static_assert(offsetof(LocoRecord, dTubeBore) == 30);
static_assert(offsetof(LocoRecord, dTubeLength) == 38);
static_assert(offsetof(LocoRecord, dGrateArea) == 46);
static_assert(offsetof(LocoRecord, dFireboxArea) == 54);
static_assert(offsetof(LocoRecord, nTubes) == 62);
static_assert(offsetof(LocoRecord, dAdhesiveWeight) == 64);
static_assert(offsetof(LocoRecord, dGauge) == 72);
static_assert(offsetof(LocoRecord, nCylinders) == 80);
static_assert(offsetof(LocoRecord, dCylinderBore) == 82);
static_assert(offsetof(LocoRecord, dPistonStroke) == 90);
static_assert(offsetof(LocoRecord, dDrivingWheelDia) == 98);
static_assert(offsetof(LocoRecord, dPressure) == 106);
static_assert(offsetof(LocoRecord, dNozzleToChoke) == 114);
static_assert(offsetof(LocoRecord, dChokeDia) == 122);
static_assert(offsetof(LocoRecord, dNozzleDia) == 130);
static_assert(offsetof(LocoRecord, dFlueCount) == 138);
static_assert(offsetof(LocoRecord, dFlueBore) == 146);
static_assert(offsetof(LocoRecord, dPassesPerFlue) == 154);
static_assert(offsetof(LocoRecord, dElementOD) == 162);
static_assert(offsetof(LocoRecord, szComment) == 170);
static_assert(offsetof(LocoRecord, abReserved) == 234);

// The record as the file holds it: numbers little-endian whatever the host. Both ways copy all
// 266 bytes, the reserved ones and those behind the terminators included.
void EncodeLocoRecord(const LocoRecord *record, unsigned char *bytes);
void DecodeLocoRecord(const unsigned char *bytes, LocoRecord *record);

// Length of a name as the file knows it: up to its terminator, at most LOCO_NAME_MAX characters,
// so that a name without a terminator in its field reads as its first 29 characters.
size_t LocoNameLength(const char *name);
bool IsSameLocoName(const char *a, const char *b);
// Puts name, cut to LOCO_NAME_MAX characters, and its terminator into szName; the bytes behind
// the terminator stay as they were. name may be the record's own szName.
void SetLocoName(LocoRecord *record, const char *name);
// Terminates szName and szComment within their fields, cutting a text that has no terminator.
void TerminateLocoTexts(LocoRecord *record);
// Zeroes the bytes that no field owns: those behind the terminators of szName and szComment, and
// the reserved ones. A new record gets nothing of the record whose place it took in memory.
void ClearUnownedLocoBytes(LocoRecord *record);

// Why a file of that status cannot be a data file, as the end of a sentence that begins with its
// name ("is a folder, ..."); empty when it can be one: a regular file of no more than
// LOCO_FILE_MAX_RECORDS records.
std::string WhyNotALocoFile(const struct stat &status);
