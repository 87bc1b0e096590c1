// The fresh folder, the reset layer and the record builders of the data file tests.
#include "datafile_fixture.h"

#include "messagebox_double.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The record starts zeroed, so the bytes of the text fields after each terminator are the same on
// every call and records can be compared byte by byte. An overlong name is cut to fit szName,
// while the comment takes the name as passed. Seed 2 gives dTubeLength 4, nTubes 200 and
// nCylinders 4; seed 0 leaves every number zero.
LocoRecord MakeRecord(const char *name, double seed) {
    LocoRecord record{};
    std::snprintf(record.szName, sizeof record.szName, "%s", name);
    record.dTubeBore = seed * 1;
    record.dTubeLength = seed * 2;
    record.dGrateArea = seed * 3;
    record.dFireboxArea = seed * 4;
    record.dAdhesiveWeight = seed * 5;
    record.dGauge = seed * 6;
    record.dCylinderBore = seed * 7;
    record.dPistonStroke = seed * 8;
    record.dDrivingWheelDia = seed * 9;
    record.dPressure = seed * 10;
    record.dNozzleToChoke = seed * 11;
    record.dChokeDia = seed * 12;
    record.dNozzleDia = seed * 13;
    record.dFlueCount = seed * 14;
    record.dFlueBore = seed * 15;
    record.dPassesPerFlue = seed * 16;
    record.dElementOD = seed * 17;
    // The product has to fit an int16_t: seed 327 gives 32700, seed 328 would be out of range.
    // Fractions are dropped after multiplying, so seed 0.5 gives 50 tubes and 1 cylinder.
    record.nTubes = static_cast<int16_t>(seed * 100);
    record.nCylinders = static_cast<int16_t>(seed * 2);
    std::snprintf(record.szComment, sizeof record.szComment, "comment of %s", name);
    return record;
}

Bytes RecordBytes(const LocoRecord &record) {
    Bytes bytes(LOCO_RECORD_SIZE);
    EncodeLocoRecord(&record, bytes.data());
    return bytes;
}

Bytes RecordBytes(const char *name, double seed) {
    return RecordBytes(MakeRecord(name, seed));
}

Bytes Concat(const std::vector<Bytes> &pieces) {
    Bytes all;
    for (const Bytes &piece : pieces) {
        all.insert(all.end(), piece.begin(), piece.end());
    }
    return all;
}

// file is taken by value, so the caller's bytes stay as they were. The copy overwrites and never
// grows the file, so index must name a record already in it.
Bytes WithRecord(Bytes file, size_t index, const Bytes &record) {
    std::copy(record.begin(), record.end(), file.begin() + LOCO_RECORD_SIZE * index);
    return file;
}

std::string DesignName(int i) {
    return "Design " + std::to_string(i);
}

Bytes DesignRecords(int count) {
    std::vector<Bytes> records;
    for (int i = 0; i < count; ++i) {
        records.push_back(RecordBytes(DesignName(i).c_str(), i));
    }
    return Concat(records);
}

Bytes ReadFileBytes(const char *fileName) {
    Bytes bytes;
    FILE *fp = std::fopen(fileName, "rb");
    if (fp == nullptr) {
        ADD_FAILURE() << "cannot read " << fileName;
        return bytes;
    }
    int c;
    // c is an int so that a byte of 0xFF stays distinct from EOF.
    while ((c = std::fgetc(fp)) != EOF) {
        bytes.push_back(static_cast<unsigned char>(c));
    }
    std::fclose(fp);
    return bytes;
}

void WriteFileBytes(const char *fileName, const Bytes &bytes) {
    FILE *fp = std::fopen(fileName, "wb");
    // A failed assertion leaves only this function; the calling test runs on.
    ASSERT_NE(fp, nullptr) << "cannot write " << fileName;
    std::fwrite(bytes.data(), 1, bytes.size(), fp);
    std::fclose(fp);
}

std::vector<std::string> NamesInFile(const Bytes &file) {
    std::vector<std::string> names;
    // A tail shorter than a record is skipped: two and a half records give two names.
    for (size_t at = 0; at + LOCO_RECORD_SIZE <= file.size(); at += LOCO_RECORD_SIZE) {
        const char *name = reinterpret_cast<const char *>(file.data() + at);
        // The length is bounded by the field, so a name without a terminator doesn't run into the
        // next field.
        names.emplace_back(name, strnlen(name, sizeof LocoRecord::szName));
    }
    return names;
}

std::vector<std::string> ListedNames() {
    return std::vector<std::string>(pszLocoNames, pszLocoNames + nLocoCount);
}

int16_t StoreRecord(const char *name, double seed) {
    // The 'S' command takes its values from recCurrent, so this must come first.
    recCurrent = MakeRecord(name, seed);
    testing::internal::CaptureStdout();
    const int16_t count = LocoFileCommand(name, 'S', DATA_FILE, "");
    testing::internal::GetCapturedStdout();
    return count;
}

int16_t DeleteRecord(const char *name) {
    testing::internal::CaptureStdout();
    const int16_t count = LocoFileCommand(name, 'D', DATA_FILE, TEMP_FILE);
    testing::internal::GetCapturedStdout();
    return count;
}

void DataFileTest::SetUp() {
    // If this fails, GoogleTest skips the test body but still runs TearDown.
    ASSERT_TRUE(folder.Enter("korvel-database"));

    fpLocoFile = nullptr;
    nLocoCount = 0;
    std::memset(&recCurrent, 0, sizeof recCurrent);
    ClearMessageBoxCalls();
}

void DataFileTest::TearDown() {
    // Closed while still in the folder, and nulled so that it can't be closed twice.
    if (fpLocoFile != nullptr) {
        std::fclose(fpLocoFile);
        fpLocoFile = nullptr;
    }
    folder.Leave();
}

void DataFileTest::OpenDataFile(const Bytes &content) {
    WriteFileBytes(DATA_FILE, content);
    Command('I');
}

// The command comes first here but second in LocoFileCommand, which lets name and tempFileName
// have defaults.
int16_t DataFileTest::Command(char command, const char *name, const char *tempFileName) {
    return LocoFileCommand(name, command, DATA_FILE, tempFileName);
}
