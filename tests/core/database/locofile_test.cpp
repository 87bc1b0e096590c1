// Open, list, load, store and delete on data files of known content.
#include "datafile_fixture.h"
#include "messagebox_double.h"
#include "newfilesleft.h"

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
    OpenDataFile(Concat({RecordBytes("Wendlecombe"), RecordBytes("Brackenmoor"),
                         RecordBytes("Ostrey"), RecordBytes("Brackenmoor")}));
    EXPECT_EQ(Command('V'), 4);
    EXPECT_THAT(ListedNames(), ElementsAre("Brackenmoor", "Brackenmoor", "Ostrey", "Wendlecombe"));
}

TEST_F(OpenAndList, OpeningAgainStartsAFreshStreamOnTheSameFile) {
    OpenDataFile(RecordBytes("Ostrey"));
    EXPECT_EQ(Command('I'), 0);
    EXPECT_EQ(Command('V'), 1);
}

// A file made elsewhere may end in a piece shorter than a record.
TEST_F(OpenAndList, TrailingPieceIsNotListedNorFound) {
    Bytes piece = RecordBytes("Piece");
    piece.resize(100);
    OpenDataFile(Concat({RecordBytes("Ostrey"), RecordBytes("Kestrin"), piece}));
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
    OpenDataFile(Concat({RecordBytes("Ostrey", 1), RecordBytes("Kestrin", 2)}));
    Command('L', "Kestrin");
    EXPECT_TRUE(IsSameRecord(recCurrent, MakeRecord("Kestrin", 2)));
    EXPECT_THAT(MessageBoxCalls(), IsEmpty());
}

TEST_F(Load, MissingNameZeroesTheCurrentRecordAndAStoreThenAppendsZeros) {
    OpenDataFile(RecordBytes("Ostrey"));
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
    OpenDataFile(Concat({RecordBytes("zzzzzz", 3), RecordBytes("Ostrey")}));
    EXPECT_EQ(Command('V'), 2);
    Command('L', "zzzzzz");
    EXPECT_TRUE(IsSameRecord(recCurrent, MakeRecord("zzzzzz", 3)));
}

// ---------------------------------------------------------------------------------------------
// Store.

using Store = DataFileTest;

struct StoreRow {
    const char *title;
    const char *name;
    const char *line;  // on standard output
    size_t index;      // where the record stands afterwards
};

void PrintTo(const StoreRow &row, std::ostream *out) {
    *out << row.title;
}

class StoreByName : public DataFileTest, public testing::WithParamInterface<StoreRow> {};

TEST_P(StoreByName, AppendsANewNameAndRewritesAKnownOneInPlace) {
    const StoreRow &row = GetParam();
    const Bytes before =
        Concat({RecordBytes("Ostrey"), RecordBytes("Kestrin"), RecordBytes("Tidwick")});
    OpenDataFile(before);
    recCurrent = MakeRecord(row.name, 7);

    CaptureStdout();
    const int16_t count = Command('S', recCurrent.szName);
    EXPECT_EQ(GetCapturedStdout(), row.line);
    Bytes after = before;
    after.resize(std::max(after.size(), LOCO_RECORD_SIZE * (row.index + 1)));
    EXPECT_EQ(ReadFileBytes(DATA_FILE), WithRecord(after, row.index, RecordBytes(row.name, 7)));
    EXPECT_EQ(count, static_cast<int16_t>(after.size() / LOCO_RECORD_SIZE));

    // The stream that the store leaves open serves the next commands.
    Command('L', "Ostrey");
    EXPECT_TRUE(IsSameRecord(recCurrent, MakeRecord("Ostrey")));
}

INSTANTIATE_TEST_SUITE_P(Names, StoreByName,
                         testing::Values(StoreRow{"NewName", "Brackenmoor",
                                                  "Record not found - storing new record \n", 3},
                                         StoreRow{"KnownName", "Kestrin", "", 1}),
                         [](const testing::TestParamInfo<StoreRow> &row) {
                             return std::string(row.param.title);
                         });

TEST_F(Store, NewRecordAfterATrailingPieceStartsOnARecordBoundary) {
    Bytes piece(100, 0x41);
    OpenDataFile(Concat({RecordBytes("Ostrey"), piece}));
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
        OpenDataFile(before);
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
    OpenDataFile(Concat({ostrey, kestrin, tidwick}));

    CaptureStdout();
    EXPECT_EQ(Command('D', "Kestrin Heavy Goods", TEMP_FILE), 2);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_EQ(ReadFileBytes(DATA_FILE), Concat({ostrey, tidwick}));
    EXPECT_EQ(ReadFileBytes(TEMP_FILE), Concat({ostrey, Marked(kestrin), tidwick}));
    EXPECT_FALSE(std::filesystem::exists("korvel.dat.new"));
    EXPECT_THAT(ListedNames(), UnorderedElementsAre("Ostrey", "Tidwick"));
}

// Files beside the data file: the user's are kept by every change, and the new file that a
// killed change left is removed by the next one.
using FilesBeside = DataFileTest;

TEST_F(FilesBeside, TheUsersAreKeptAndAKilledChangesNewFileIsRemoved) {
    const Bytes users = RecordBytes("The user's own");
    const std::string killed = ".korvel.dat.new-Killed00";
    WriteFileBytes("korvel.dat.new", users);
    const Bytes half = RecordBytes("Half");
    ASSERT_TRUE(PlantKilledNewFile(killed, DATA_FILE, std::string(half.begin(), half.end())));
    // The user's own file of a new file's name, which no change marked.
    const std::string usersNewFileName = ".korvel.dat.new-Users000";
    WriteFileBytes(usersNewFileName.c_str(), users);
    OpenDataFile(Concat({RecordBytes("Ostrey"), RecordBytes("Kestrin")}));

    recCurrent = MakeRecord("Ostrey", 7);
    CaptureStdout();
    Command('S', "Ostrey");
    EXPECT_FALSE(std::filesystem::exists(killed));
    Command('D', "Kestrin", TEMP_FILE);
    GetCapturedStdout();

    EXPECT_EQ(ReadFileBytes(DATA_FILE), RecordBytes("Ostrey", 7));
    EXPECT_EQ(ReadFileBytes("korvel.dat.new"), users);
    EXPECT_EQ(ReadFileBytes(usersNewFileName.c_str()), users);
    EXPECT_THAT(NewFilesLeft(DATA_FILE), ElementsAre(usersNewFileName));
    EXPECT_THAT(MessageBoxCalls(), IsEmpty());
}

TEST_F(Delete, OnlyRecordLeavesAnEmptyFile) {
    Bytes only = RecordBytes("Brackenmoor Mixed Traffic");
    OpenDataFile(only);
    EXPECT_EQ(Command('D', "Brackenmoor Mixed Traffic", TEMP_FILE), 0);
    EXPECT_EQ(std::filesystem::file_size(DATA_FILE), 0u);
    EXPECT_EQ(ReadFileBytes(TEMP_FILE), Marked(only));
}

TEST_F(Delete, MissingNameChangesNothingAndStillLists) {
    Bytes before = Concat({RecordBytes("Ostrey"), RecordBytes("Kestrin")});
    OpenDataFile(before);

    CaptureStdout();
    EXPECT_EQ(Command('D', "Tidwick", TEMP_FILE), 2);
    EXPECT_EQ(GetCapturedStdout(), "No record to delete\n");
    EXPECT_EQ(ReadFileBytes(DATA_FILE), before);
    EXPECT_FALSE(std::filesystem::exists(TEMP_FILE));
}

TEST_F(Delete, DropsEveryRecordNamedLikeTheMark) {
    Bytes ostrey = RecordBytes("Ostrey");
    OpenDataFile(
        Concat({RecordBytes("zzzzzz"), ostrey, RecordBytes("Kestrin"), RecordBytes("zzzzzz", 2)}));
    EXPECT_EQ(Command('D', "Kestrin", TEMP_FILE), 1);
    EXPECT_EQ(ReadFileBytes(DATA_FILE), ostrey);
}

TEST_F(Delete, TrailingPieceDoesNotSurvive) {
    Bytes piece = RecordBytes("Piece");
    piece.resize(265);
    Bytes kestrin = RecordBytes("Kestrin");
    OpenDataFile(Concat({RecordBytes("Ostrey"), kestrin, piece}));
    Command('D', "Ostrey", TEMP_FILE);
    EXPECT_EQ(ReadFileBytes(DATA_FILE), kestrin);
}

TEST_F(Delete, CompactionAloneDropsMarkedRecords) {
    Bytes ostrey = RecordBytes("Ostrey");
    Bytes before = Concat({RecordBytes("zzzzzz"), ostrey});
    OpenDataFile(before);
    fpLocoFile = CompactLocoFile(DATA_FILE, fpLocoFile, TEMP_FILE);
    EXPECT_EQ(ReadFileBytes(DATA_FILE), ostrey);
    EXPECT_EQ(ReadFileBytes(TEMP_FILE), before);
}
