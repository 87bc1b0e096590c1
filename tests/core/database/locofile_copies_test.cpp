// Two copies of the program and the file under them: every change is built from the file as it is
// on disk at that moment, whether another copy changed it and let go, changed it where files
// cannot be locked, or another program moved a file in; a store of a record that changed on file
// after it was shown is refused and shows the record as it now is. And a file system without
// locks is told once.
#include "datafile_fixture.h"
#include "faulty_filecalls.h"
#include "messagebox_double.h"
#include "othercopy.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const Bytes OSTREY = RecordBytes("Ostrey", 1);
const Bytes KESTRIN = RecordBytes("Kestrin", 2);
const Bytes BEFORE = Concat({OSTREY, KESTRIN});

constexpr char UNLOCKED[] =
    "The data file cannot be locked on this file system: another copy of the program may change "
    "it at the same time, and a record changed there is then not saved over";
constexpr char CHANGED[] =
    "This record was changed by another program after it was shown - record NOT saved; it is "
    "shown as it is now";
constexpr char DELETED[] =
    "This record was deleted by another program after it was shown - record NOT saved";
constexpr char TAKEN[] =
    "A record of this name was saved by another program after the name was inserted - new "
    "record NOT saved; it is shown as it is now";

// Every flock fails as on a file system that cannot lock.
FaultRule CannotLock(int error) {
    return [error](const CallMade &made) { return made.call == Call::Flock ? error : 0; };
}

// Who changes the file under this copy.
enum class Other {
    CopyThatQuits,  // a copy that holds the lock, makes its change and ends
    UnlockedCopy,   // a copy that runs on beside this one, neither holding a lock
    MovedInFile,    // another program that moves a file of its own in place of the data file
};

const char *OtherName(Other other) {
    switch (other) {
        case Other::CopyThatQuits:
            return "CopyThatQuits";
        case Other::UnlockedCopy:
            return "UnlockedCopy";
        case Other::MovedInFile:
            return "MovedInFile";
    }
    return "?";
}

struct ChangeRow {
    const char *title;
    std::function<void()> change;  // the other's change, made by a copy
    Bytes leaves;                  // the data file after it, the file moved in by a program
    const char *shown;             // the record this copy loaded, or the new name it inserted
    bool inserted;
    Bytes after;          // the data file after this copy stores shown with seed 9
    const char *refusal;  // nullptr: the store is made
    int16_t conflict;
};

// This copy shows a record, another changes the file, this copy stores the record as edited.
const ChangeRow CHANGE_ROWS[] = {
    {"RecordChanged", [] { StoreRecord("Ostrey", 5); }, Concat({RecordBytes("Ostrey", 5), KESTRIN}),
     "Ostrey", false, Concat({RecordBytes("Ostrey", 5), KESTRIN}), CHANGED, LOCO_STORE_CHANGED},
    {"RecordDeleted", [] { DeleteRecord("Ostrey"); }, KESTRIN, "Ostrey", false, KESTRIN, DELETED,
     LOCO_STORE_GONE},
    {"InsertedNameSaved", [] { StoreRecord("Tidwick", 6); },
     Concat({BEFORE, RecordBytes("Tidwick", 6)}), "Tidwick", true,
     Concat({BEFORE, RecordBytes("Tidwick", 6)}), TAKEN, LOCO_STORE_CHANGED},
    {"OtherRecordChanged", [] { StoreRecord("Kestrin", 7); },
     Concat({OSTREY, RecordBytes("Kestrin", 7)}), "Ostrey", false,
     Concat({RecordBytes("Ostrey", 9), RecordBytes("Kestrin", 7)}), nullptr,
     LOCO_STORE_NO_CONFLICT},
    {"OtherRecordDeleted", [] { DeleteRecord("Kestrin"); }, OSTREY, "Ostrey", false,
     RecordBytes("Ostrey", 9), nullptr, LOCO_STORE_NO_CONFLICT},
    {"NewRecordSavedBesideAnInsertedOne", [] { StoreRecord("Brackenmoor", 3); },
     Concat({BEFORE, RecordBytes("Brackenmoor", 3)}), "Tidwick", true,
     Concat({BEFORE, RecordBytes("Brackenmoor", 3), RecordBytes("Tidwick", 9)}), nullptr,
     LOCO_STORE_NO_CONFLICT},
};

struct CopiesCase {
    Other other;
    const ChangeRow *row;
};

void PrintTo(const CopiesCase &c, std::ostream *out) {
    *out << OtherName(c.other) << " " << c.row->title;
}

// A copy that has to wait for the lock cannot insert a name while the other runs, and once it
// holds the lock no copy changes the file under it: inserting rows are for the others.
std::vector<CopiesCase> AllCopiesCases() {
    std::vector<CopiesCase> cases;
    for (Other other : {Other::CopyThatQuits, Other::UnlockedCopy, Other::MovedInFile}) {
        for (const ChangeRow &row : CHANGE_ROWS) {
            if (!(row.inserted && other == Other::CopyThatQuits)) {
                cases.push_back({other, &row});
            }
        }
    }
    return cases;
}

// The record of that name in the file's bytes.
LocoRecord RecordIn(const Bytes &file, const char *name) {
    LocoRecord record{};
    const std::vector<std::string> names = NamesInFile(file);
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            DecodeLocoRecord(file.data() + i * LOCO_RECORD_SIZE, &record);
        }
    }
    return record;
}

}  // namespace

class TwoCopies : public DataFileTest, public testing::WithParamInterface<CopiesCase> {};

TEST_P(TwoCopies, BuildEachChangeFromTheFileOnDiskAndNeverUndoAnother) {
    const Other other = GetParam().other;
    const ChangeRow &row = *GetParam().row;
    WriteFileBytes(DATA_FILE, BEFORE);
    std::unique_ptr<FaultyFileCalls> noLocks;
    std::unique_ptr<OtherCopy> copy;
    if (other == Other::UnlockedCopy) {
        noLocks = std::make_unique<FaultyFileCalls>(CannotLock(ENOLCK));
    }
    if (other != Other::MovedInFile) {
        copy = std::make_unique<OtherCopy>(std::vector<std::function<void()>>{row.change});
        EXPECT_EQ(copy->Access(),
                  other == Other::UnlockedCopy ? LOCO_FILE_UNLOCKED : LOCO_FILE_WRITABLE);
    }
    Command('I');
    EXPECT_EQ(nLocoFileAccess, other == Other::CopyThatQuits  ? LOCO_FILE_IN_USE
                               : other == Other::UnlockedCopy ? LOCO_FILE_UNLOCKED
                                                              : LOCO_FILE_WRITABLE);
    if (row.inserted) {
        EXPECT_EQ(CheckNewLocoName(row.shown, DATA_FILE), 1);
    } else {
        Command('L', row.shown);
    }

    if (copy) {
        copy->Make(0);
        if (other == Other::CopyThatQuits) {
            copy->Quit();
        }
    } else {
        WriteFileBytes("moved-in.dat", row.leaves);
        std::filesystem::rename("moved-in.dat", DATA_FILE);
    }
    ASSERT_EQ(ReadFileBytes(DATA_FILE), row.leaves);
    ClearMessageBoxCalls();
    StoreRecord(row.shown, 9);

    EXPECT_EQ(ReadFileBytes(DATA_FILE), row.after);
    EXPECT_EQ(nLocoStoreConflict, row.conflict);
    EXPECT_EQ(bLocoRecordStored, row.refusal == nullptr ? 1 : 0);
    if (row.refusal == nullptr) {
        EXPECT_THAT(MessageBoxCalls(), IsEmpty());
        return;
    }
    EXPECT_THAT(MessageBoxCalls(), ElementsAre(InformationBox(row.refusal, "SAVE BUTTON")));
    EXPECT_EQ(bLocoCommandFailed, 1);
    if (row.conflict == LOCO_STORE_CHANGED) {
        // What the user now sees is the record as the other left it; stored again, it goes in.
        EXPECT_EQ(RecordBytes(recCurrent), RecordBytes(RecordIn(row.leaves, row.shown)));
        ClearMessageBoxCalls();
        StoreRecord(row.shown, 9);
        EXPECT_EQ(bLocoRecordStored, 1);
        EXPECT_THAT(MessageBoxCalls(), IsEmpty());
        const std::vector<std::string> names = NamesInFile(row.leaves);
        const size_t index =
            static_cast<size_t>(std::find(names.begin(), names.end(), row.shown) - names.begin());
        EXPECT_EQ(ReadFileBytes(DATA_FILE),
                  WithRecord(row.leaves, index, RecordBytes(row.shown, 9)));
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, TwoCopies, testing::ValuesIn(AllCopiesCases()),
                         [](const testing::TestParamInfo<CopiesCase> &c) {
                             return std::string(OtherName(c.param.other)) + "_" +
                                    c.param.row->title;
                         });

// A change of this copy's own is no conflict: what it stored is what it has shown.
TEST_F(TwoCopies, OwnChangesFollowOneAnother) {
    OpenDataFile(BEFORE);
    Command('L', "Ostrey");
    StoreRecord("Ostrey", 5);
    StoreRecord("Ostrey", 6);
    DeleteRecord("Kestrin");
    StoreRecord("Ostrey", 7);
    EXPECT_EQ(CheckNewLocoName("Tidwick", DATA_FILE), 1);
    StoreRecord("Tidwick", 8);
    StoreRecord("Tidwick", 9);
    EXPECT_EQ(ReadFileBytes(DATA_FILE),
              Concat({RecordBytes("Ostrey", 7), RecordBytes("Tidwick", 9)}));
    EXPECT_THAT(MessageBoxCalls(), IsEmpty());
}

// A record shown as not on file (its name was in the list, the file had no such record) and
// then saved meanwhile by another program is as much a conflict as a changed one.
TEST_F(TwoCopies, RecordShownAsNotOnFileAndSavedMeanwhileIsNotOverwritten) {
    OpenDataFile(BEFORE);
    Command('L', "Tidwick");
    WriteFileBytes("moved-in.dat", Concat({BEFORE, RecordBytes("Tidwick", 6)}));
    std::filesystem::rename("moved-in.dat", DATA_FILE);
    ClearMessageBoxCalls();
    StoreRecord("Tidwick", 9);
    EXPECT_EQ(ReadFileBytes(DATA_FILE), Concat({BEFORE, RecordBytes("Tidwick", 6)}));
    EXPECT_EQ(nLocoStoreConflict, LOCO_STORE_CHANGED);
    EXPECT_THAT(MessageBoxCalls(), ElementsAre(InformationBox(TAKEN, "SAVE BUTTON")));
}

// ---------------------------------------------------------------------------------------------
// A file system that cannot lock: said once, when the file is opened, and every change made.

class NoLocks : public DataFileTest, public testing::WithParamInterface<int> {};

TEST_P(NoLocks, AreToldOnceAndChangesStillMade) {
    WriteFileBytes(DATA_FILE, BEFORE);
    FaultyFileCalls faulty(CannotLock(GetParam()));
    Command('I');
    EXPECT_EQ(nLocoFileAccess, LOCO_FILE_UNLOCKED);
    EXPECT_THAT(MessageBoxCalls(), ElementsAre(InformationBox(UNLOCKED, nullptr)));
    ClearMessageBoxCalls();

    EXPECT_EQ(Command('V'), 2);
    Command('L', "Ostrey");
    StoreRecord("Ostrey", 5);
    EXPECT_EQ(bLocoRecordStored, 1);
    EXPECT_EQ(CheckNewLocoName("Tidwick", DATA_FILE), 1);
    StoreRecord("Tidwick", 6);
    DeleteRecord("Kestrin");
    EXPECT_EQ(ReadFileBytes(DATA_FILE),
              Concat({RecordBytes("Ostrey", 5), RecordBytes("Tidwick", 6)}));
    EXPECT_THAT(MessageBoxCalls(), IsEmpty()) << "said once, at the opening";
}

INSTANTIATE_TEST_SUITE_P(Errors, NoLocks, testing::Values(ENOLCK, EOPNOTSUPP, EINVAL),
                         [](const testing::TestParamInfo<int> &error) {
                             return std::string(strerrorname_np(error.param));
                         });
