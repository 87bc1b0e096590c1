// The sizes the file and the list hold: names of 29 characters, texts without a terminator,
// 200 records.
#include "datafile_fixture.h"
#include "messagebox_double.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <string>

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// ---------------------------------------------------------------------------------------------
// Names longer than the record's field.

class LongNames : public DataFileTest, public testing::WithParamInterface<size_t> {};

TEST_P(LongNames, AreCutToTwentyNineCharactersAndLeaveTheTubeBoreAlone) {
    const std::string typed =
        std::string("Brackenmoor Mixed Traffic 4-6-0 Rebuilt").substr(0, GetParam());
    const std::string kept = typed.substr(0, LOCO_NAME_MAX);
    Command('I');
    recCurrent = MakeRecord("", 2);

    EXPECT_EQ(Command('S', typed.c_str()), 1);
    EXPECT_THAT(ListedNames(), ElementsAre(kept));

    Bytes file = ReadFileBytes(DATA_FILE);
    ASSERT_EQ(file.size(), LOCO_RECORD_SIZE);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(file.data())), kept);
    double tubeBore;
    std::memcpy(&tubeBore, file.data() + offsetof(LocoRecord, dTubeBore), sizeof tubeBore);
    EXPECT_EQ(tubeBore, 2.0);

    // The same long name finds the record again, and a second store rewrites it.
    Command('L', typed.c_str());
    EXPECT_EQ(std::string(recCurrent.szName), kept);
    EXPECT_EQ(Command('S', typed.c_str()), 1);
    EXPECT_THAT(MessageBoxCalls(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongNames, testing::Values(28, 29, 30, 31, 39));

// ---------------------------------------------------------------------------------------------
// Texts in a file made elsewhere that fill their field without a terminator.

using UnterminatedTexts = DataFileTest;

TEST_F(UnterminatedTexts, NameIsListedAndFoundAsItsFirstTwentyNineCharacters) {
    Bytes record = RecordBytes("", 4);
    std::memset(record.data(), 'N', sizeof LocoRecord::szName);
    WriteFileBytes(DATA_FILE, record);
    const std::string name(LOCO_NAME_MAX, 'N');
    Command('I');

    EXPECT_EQ(Command('V'), 1);
    EXPECT_EQ(std::string(szLocoNames[0]), name);

    Command('L', name.c_str());
    EXPECT_THAT(MessageBoxCalls(), IsEmpty());
    EXPECT_EQ(strnlen(recCurrent.szName, sizeof recCurrent.szName), LOCO_NAME_MAX);
    EXPECT_EQ(double{recCurrent.dTubeBore}, 4.0);
}

TEST_F(UnterminatedTexts, CommentIsCutToSixtyThreeCharactersOnLoad) {
    Bytes record = RecordBytes("Ostrey");
    std::memset(record.data() + offsetof(LocoRecord, szComment), 'c', sizeof LocoRecord::szComment);
    std::memset(record.data() + offsetof(LocoRecord, abReserved), 'r',
                sizeof LocoRecord::abReserved);
    OpenDataFile(record);
    Command('L', "Ostrey");
    EXPECT_EQ(std::string(recCurrent.szComment), std::string(LOCO_COMMENT_MAX, 'c'));
}

// ---------------------------------------------------------------------------------------------
// 200 records.

namespace {

std::vector<std::string> DesignNames(int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back(DesignName(i));
    }
    return names;
}

}  // namespace

class FullFile : public DataFileTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        OpenDataFile(before);
    }
    Bytes before = DesignRecords(GetParam());
};

TEST_P(FullFile, ListsTheFirstTwoHundred) {
    EXPECT_EQ(Command('V'), MAX_LOCOS);
    std::vector<std::string> listed = ListedNames();
    std::sort(listed.begin(), listed.end());
    std::vector<std::string> first = DesignNames(MAX_LOCOS);
    std::sort(first.begin(), first.end());
    EXPECT_THAT(listed, ElementsAreArray(first));
}

TEST_P(FullFile, RefusesANewRecordAndWritesNothing) {
    recCurrent = MakeRecord("Tidwick");
    CaptureStdout();
    EXPECT_EQ(Command('S', recCurrent.szName), MAX_LOCOS);
    EXPECT_EQ(GetCapturedStdout(), "");
    EXPECT_THAT(MessageBoxCalls(),
                ElementsAre(MessageBoxCall{0, "Database full (200 records) - new record NOT saved",
                                           "SAVE BUTTON", MB_OK | MB_ICONINFORMATION}));
    EXPECT_EQ(ReadFileBytes(DATA_FILE), before);
    EXPECT_EQ(bLocoRecordStored, 0) << "the caller must not report it saved";
}

TEST_P(FullFile, StillRewritesAKnownRecord) {
    recCurrent = MakeRecord(DesignName(150).c_str(), 0.5);
    Command('S', recCurrent.szName);
    EXPECT_EQ(ReadFileBytes(DATA_FILE),
              WithRecord(before, 150, RecordBytes(DesignName(150).c_str(), 0.5)));
    EXPECT_EQ(bLocoRecordStored, 1);
}

INSTANTIATE_TEST_SUITE_P(Records, FullFile, testing::Values(200, 205));

using TwoHundredRecords = DataFileTest;

TEST_F(TwoHundredRecords, TheTwoHundredthIsStillAppended) {
    OpenDataFile(DesignRecords(MAX_LOCOS - 1));
    recCurrent = MakeRecord("Tidwick");
    CaptureStdout();
    EXPECT_EQ(Command('S', recCurrent.szName), MAX_LOCOS);
    EXPECT_EQ(GetCapturedStdout(), "Record not found - storing new record \n");
    EXPECT_THAT(MessageBoxCalls(), IsEmpty());
    EXPECT_EQ(bLocoRecordStored, 1);
}
