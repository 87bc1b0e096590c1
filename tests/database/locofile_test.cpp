// Open, list, load, store and delete on data files of known content.
#include "datafile_fixture.h"
#include "messagebox_double.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// The file as it stands now, with the given bytes in place of record index.
Bytes WithRecord(Bytes file, size_t index, const Bytes &record) {
    std::copy(record.begin(), record.end(), file.begin() + LOCO_RECORD_SIZE * index);
    return file;
}

Bytes Marked(Bytes record) {
    std::memcpy(record.data(), "zzzzzz", 7);
    return record;
}

bool IsSameRecord(const LocoRecord &a, const LocoRecord &b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Open and list.

using OpenAndList = DataFileTest;

TEST_F(OpenAndList, MissingFileIsCreatedEmptyAndListsNothing) {
    EXPECT_EQ(Command('I'), 0);
    EXPECT_EQ(Command('V'), 0);
    EXPECT_TRUE(std::filesystem::exists(DATA_FILE));
    EXPECT_EQ(std::filesystem::file_size(DATA_FILE), 0u);
    EXPECT_THAT(MessageBoxCalls(), IsEmpty());
}

TEST_F(OpenAndList, ListsEveryRecordSortedByFirstTenCharacters) {
    WriteFileBytes(DATA_FILE, Concat({RecordBytes("Wendlecombe"), RecordBytes("Brackenmoor"),
                                      RecordBytes("Ostrey"), RecordBytes("Brackenmoor")}));
    Command('I');
    EXPECT_EQ(Command('V'), 4);
    EXPECT_THAT(ListedNames(), ElementsAre("Brackenmoor", "Brackenmoor", "Ostrey", "Wendlecombe"));
}

TEST_F(OpenAndList, OpeningAgainStartsAFreshStreamOnTheSameFile) {
    WriteFileBytes(DATA_FILE, RecordBytes("Ostrey"));
    Command('I');
    EXPECT_EQ(Command('I'), 0);
    EXPECT_EQ(Command('V'), 1);
}

// A file made elsewhere may end in a piece shorter than a record.
TEST_F(OpenAndList, TrailingPieceIsNotListedNorFound) {
    Bytes piece = RecordBytes("Piece");
    piece.resize(100);
    WriteFileBytes(DATA_FILE, Concat({RecordBytes("Ostrey"), RecordBytes("Kestrin"), piece}));
    Command('I');
    EXPECT_EQ(Command('V'), 2);
    Command('L', "Piece");
    EXPECT_EQ(MessageBoxCalls().size(), 1u);
    EXPECT_EQ(recCurrent.szName[0], '\0');
}

struct CompareRow {
    const char *a;
    const char *b;
    int sign;  // of CompareLocoNames(a, b)
};

void PrintTo(const CompareRow &row, std::ostream *out) {
    *out << testing::PrintToString(std::string(row.a)) << " vs "
         << testing::PrintToString(std::string(row.b));
}

class CompareNames : public testing::TestWithParam<CompareRow> {};

TEST_P(CompareNames, ComparesUnsignedBytesOfTheFirstTenCharacters) {
    char *a = const_cast<char *>(GetParam().a);
    char *b = const_cast<char *>(GetParam().b);
    int result = CompareLocoNames(&a, &b);
    EXPECT_EQ((result > 0) - (result < 0), GetParam().sign) << a << " vs " << b;
}

INSTANTIATE_TEST_SUITE_P(
    Names, CompareNames,
    testing::Values(CompareRow{"Alpha", "Beta", -1}, CompareRow{"Beta", "Alpha", 1},
                    CompareRow{"Ostrey", "Ostrey", 0}, CompareRow{"Ostrey", "Ostrey 2", -1},
                    CompareRow{"Brackenmoor 4-6-0", "Brackenmoor 2-8-0", 0},
                    CompareRow{"Brackenmoo", "Brackenmoor", 0}, CompareRow{"\xE9tang", "zulu", 1},
                    CompareRow{"Zulu", "alpha", -1}));

// ---------------------------------------------------------------------------------------------
// Load.

using Load = DataFileTest;

TEST_F(Load, FoundNameFillsTheCurrentRecord) {
    WriteFileBytes(DATA_FILE, Concat({RecordBytes("Ostrey", 1), RecordBytes("Kestrin", 2)}));
    Command('I');
    Command('L', "Kestrin");
    EXPECT_TRUE(IsSameRecord(recCurrent, MakeRecord("Kestrin", 2)));
    EXPECT_THAT(MessageBoxCalls(), IsEmpty());
}

TEST_F(Load, MissingNameZeroesTheCurrentRecordAndAStoreThenAppendsZeros) {
    WriteFileBytes(DATA_FILE, RecordBytes("Ostrey"));
    Command('I');
    Command('L', "Ostrey");
    Command('L', "Tidwick");
    EXPECT_THAT(MessageBoxCalls(),
                ElementsAre(MessageBoxCall{0, "This record has not yet been saved", "GET_REC",
                                           MB_OK | MB_ICONINFORMATION}));
    EXPECT_TRUE(IsSameRecord(recCurrent, LocoRecord{}));

    std::memcpy(recCurrent.szName, "Tidwick", 8);
    EXPECT_EQ(Command('S', recCurrent.szName), 2);
    LocoRecord zeros{};
    std::memcpy(zeros.szName, "Tidwick", 8);
    EXPECT_EQ(ReadFileBytes(DATA_FILE), Concat({RecordBytes("Ostrey"), RecordBytes(zeros)}));
}

TEST_F(Load, RecordNamedLikeTheDeletionMarkIsListedAndLoads) {
    WriteFileBytes(DATA_FILE, Concat({RecordBytes("zzzzzz", 3), RecordBytes("Ostrey")}));
    Command('I');
    EXPECT_EQ(Command('V'), 2);
    Command('L', "zzzzzz");
    EXPECT_TRUE(IsSameRecord(recCurrent, MakeRecord("zzzzzz", 3)));
}

// ---------------------------------------------------------------------------------------------
// Store.

using Store = DataFileTest;

TEST_F(Store, NewNameIsAppendedAndAnnounced) {
    Bytes before = Concat({RecordBytes("Ostrey"), RecordBytes("Kestrin")});
    WriteFileBytes(DATA_FILE, before);
    Command('I');
    recCurrent = MakeRecord("Tidwick", 5);

    CaptureStdout();
    EXPECT_EQ(Command('S', recCurrent.szName), 3);
    EXPECT_EQ(GetCapturedStdout(), "Record not found - storing new record \n");
    EXPECT_EQ(ReadFileBytes(DATA_FILE), Concat({before, RecordBytes("Tidwick", 5)}));

    // The reopened stream serves the next commands.
    Command('L', "Tidwick");
    EXPECT_TRUE(IsSameRecord(recCurrent, MakeRecord("Tidwick", 5)));
}

TEST_F(Store, KnownNameIsRewrittenInPlace) {
    Bytes before = Concat({RecordBytes("Ostrey"), RecordBytes("Kestrin"), RecordBytes("Tidwick")});
    WriteFileBytes(DATA_FILE, before);
    Command('I');
    recCurrent = MakeRecord("Kestrin", 7);

    CaptureStdout();
    EXPECT_EQ(Command('S', recCurrent.szName), 3);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(ReadFileBytes(DATA_FILE), WithRecord(before, 1, RecordBytes("Kestrin", 7)));
}

TEST_F(Store, NewRecordAfterATrailingPieceStartsOnARecordBoundary) {
    Bytes piece(100, 0x41);
    WriteFileBytes(DATA_FILE, Concat({RecordBytes("Ostrey"), piece}));
    Command('I');
    recCurrent = MakeRecord("Tidwick", 5);
    EXPECT_EQ(Command('S', recCurrent.szName), 2);
    EXPECT_EQ(ReadFileBytes(DATA_FILE), Concat({RecordBytes("Ostrey"), RecordBytes("Tidwick", 5)}));
}

// ---------------------------------------------------------------------------------------------
// Two records of one name: every operation acts on the first in file order.

class DuplicateNames : public DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        WriteFileBytes(DATA_FILE, before);
        Command('I');
    }
    Bytes before =
        Concat({RecordBytes("Ostrey", 1), RecordBytes("Kestrin", 2), RecordBytes("Ostrey", 3)});
};

TEST_F(DuplicateNames, ListingShowsBoth) {
    EXPECT_EQ(Command('V'), 3);
    EXPECT_THAT(ListedNames(), UnorderedElementsAre("Ostrey", "Ostrey", "Kestrin"));
}

TEST_F(DuplicateNames, LoadTakesTheFirst) {
    Command('L', "Ostrey");
    EXPECT_TRUE(IsSameRecord(recCurrent, MakeRecord("Ostrey", 1)));
}

TEST_F(DuplicateNames, StoreRewritesTheFirst) {
    recCurrent = MakeRecord("Ostrey", 9);
    Command('S', recCurrent.szName);
    EXPECT_EQ(ReadFileBytes(DATA_FILE), WithRecord(before, 0, RecordBytes("Ostrey", 9)));
}

TEST_F(DuplicateNames, DeleteDropsTheFirst) {
    EXPECT_EQ(Command('D', "Ostrey", TEMP_FILE), 2);
    EXPECT_EQ(ReadFileBytes(DATA_FILE),
              Concat({RecordBytes("Kestrin", 2), RecordBytes("Ostrey", 3)}));
}

// ---------------------------------------------------------------------------------------------
// Delete and compaction.

using Delete = DataFileTest;

TEST_F(Delete, DropsTheRecordAndLeavesTheWholeOldFileInTheScratchFile) {
    Bytes ostrey = RecordBytes("Ostrey"), kestrin = RecordBytes("Kestrin Heavy Goods"),
          tidwick = RecordBytes("Tidwick");
    WriteFileBytes(DATA_FILE, Concat({ostrey, kestrin, tidwick}));
    Command('I');

    CaptureStdout();
    EXPECT_EQ(Command('D', "Kestrin Heavy Goods", TEMP_FILE), 2);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(ReadFileBytes(DATA_FILE), Concat({ostrey, tidwick}));
    EXPECT_EQ(ReadFileBytes(TEMP_FILE), Concat({ostrey, Marked(kestrin), tidwick}));
    EXPECT_FALSE(std::filesystem::exists("korvel.dat.new"));
    EXPECT_THAT(ListedNames(), UnorderedElementsAre("Ostrey", "Tidwick"));
}

TEST_F(Delete, OnlyRecordLeavesAnEmptyFile) {
    Bytes only = RecordBytes("Brackenmoor Mixed Traffic");
    WriteFileBytes(DATA_FILE, only);
    Command('I');
    EXPECT_EQ(Command('D', "Brackenmoor Mixed Traffic", TEMP_FILE), 0);
    EXPECT_EQ(std::filesystem::file_size(DATA_FILE), 0u);
    EXPECT_EQ(ReadFileBytes(TEMP_FILE), Marked(only));
}

TEST_F(Delete, MissingNameChangesNothingAndStillLists) {
    Bytes before = Concat({RecordBytes("Ostrey"), RecordBytes("Kestrin")});
    WriteFileBytes(DATA_FILE, before);
    Command('I');

    CaptureStdout();
    EXPECT_EQ(Command('D', "Tidwick", TEMP_FILE), 2);
    EXPECT_EQ(GetCapturedStdout(), "No record to delete\n");
    EXPECT_EQ(ReadFileBytes(DATA_FILE), before);
    EXPECT_FALSE(std::filesystem::exists(TEMP_FILE));
}

TEST_F(Delete, DropsEveryRecordNamedLikeTheMark) {
    Bytes ostrey = RecordBytes("Ostrey");
    WriteFileBytes(DATA_FILE, Concat({RecordBytes("zzzzzz"), ostrey, RecordBytes("Kestrin"),
                                      RecordBytes("zzzzzz", 2)}));
    Command('I');
    EXPECT_EQ(Command('D', "Kestrin", TEMP_FILE), 1);
    EXPECT_EQ(ReadFileBytes(DATA_FILE), ostrey);
}

TEST_F(Delete, TrailingPieceDoesNotSurvive) {
    Bytes piece = RecordBytes("Piece");
    piece.resize(265);
    Bytes kestrin = RecordBytes("Kestrin");
    WriteFileBytes(DATA_FILE, Concat({RecordBytes("Ostrey"), kestrin, piece}));
    Command('I');
    Command('D', "Ostrey", TEMP_FILE);
    EXPECT_EQ(ReadFileBytes(DATA_FILE), kestrin);
}

TEST_F(Delete, CompactionAloneDropsMarkedRecords) {
    Bytes ostrey = RecordBytes("Ostrey");
    Bytes before = Concat({RecordBytes("zzzzzz"), ostrey});
    WriteFileBytes(DATA_FILE, before);
    Command('I');
    fpLocoFile = CompactLocoFile(DATA_FILE, fpLocoFile, TEMP_FILE);
    EXPECT_EQ(ReadFileBytes(DATA_FILE), ostrey);
    EXPECT_EQ(ReadFileBytes(TEMP_FILE), before);
}
