// Each test of the data file layer runs in a fresh folder of its own, with the layer as it is at
// program start, and builds its files from whole records.
#pragma once

#include "locofile.h"
#include "scratchfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

inline constexpr char DATA_FILE[] = "korvel.dat";
inline constexpr char TEMP_FILE[] = "temp.dat";

// A record named name whose numbers all derive from seed, so that records differ.
LocoRecord MakeRecord(const char *name, double seed = 1.0);
Bytes RecordBytes(const LocoRecord &record);
Bytes RecordBytes(const char *name, double seed = 1.0);
Bytes Concat(const std::vector<Bytes> &pieces);
// file with record in place of its record number index.
Bytes WithRecord(Bytes file, size_t index, const Bytes &record);
// "Design 0" to "Design count - 1", design i with seed i.
std::string DesignName(int i);
Bytes DesignRecords(int count);

Bytes ReadFileBytes(const char *fileName);
void WriteFileBytes(const char *fileName, const Bytes &bytes);

// The names of the whole records of a file's bytes, in file order.
std::vector<std::string> NamesInFile(const Bytes &file);
// Entries 0 to nLocoCount - 1 of pszLocoNames, in list order.
std::vector<std::string> ListedNames();

// recCurrent made by MakeRecord(name, seed) and stored under name; the delete of name with the
// scratch file. What they write on standard output is swallowed. Both return the count.
int16_t StoreRecord(const char *name, double seed);
int16_t DeleteRecord(const char *name);

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the data file and opens it with the open command.
    static void OpenDataFile(const Bytes &content);
    // LocoFileCommand on DATA_FILE.
    static int16_t Command(char command, const char *name = "", const char *tempFileName = "");

private:
    ScratchFolder folder;
};
