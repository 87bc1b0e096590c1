// Two copies of the program and the file under them: one copy at a time changes the file, under
// whichever kind of lock the file system serves, and every change is built from the file as it
// is on disk at that moment, whether another copy changed it and let go or another program moved
// a file in; a store of a record that changed on file after it was shown is refused, keeps the
// values typed and stores them when repeated. Where no lock can be taken, nothing is changed.
#include "datafile_fixture.h"
#include "faulty_filecalls.h"
#include "lockholder.h"
#include "messagebox_double.h"
#include "othercopy.h"

#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const Bytes OSTREY = RecordBytes("Ostrey", 1);
const Bytes KESTRIN = RecordBytes("Kestrin", 2);
const Bytes BEFORE = Concat({OSTREY, KESTRIN});

constexpr char CHANGED[] =
    "This record was changed by another program after it was shown - record NOT saved; Save "
    "again to save your values over it";
constexpr char DELETED[] =
    "This record was deleted by another program after it was shown - record NOT saved; Save "
    "again to save it anew";
constexpr char TAKEN[] =
    "A record of this name was saved by another program after the name was inserted - new "
    "record NOT saved; Save again to save your values over it";
constexpr char UNLOCKABLE[] =
    "The data file cannot be locked on this file system - records can be viewed but not changed";

// The kinds of lock that the file system serves: the first of them is taken.
enum class Locks {
    All,         // a lock of the whole file
    NoFlock,     // a record lock
    NoFcntl,     // neither: a lock file
    NoneAtAll,   // nor a link, by which a lock file is made
};

const char *LocksName(Locks locks) {
    switch (locks) {
        case Locks::All:
            return "All";
        case Locks::NoFlock:
            return "NoFlock";
        case Locks::NoFcntl:
            return "NoFcntl";
        case Locks::NoneAtAll:
            return "NoneAtAll";
    }
    return "?";
}

// The calls fail as on a file system that serves only those locks, with error; slow, each rename
// of a change sleeps, as on a slow network disk.
FaultRule ServeOnly(Locks locks, int error = ENOLCK, bool slow = false) {
    return [=](const CallMade &made) {
        if (slow && made.call == Call::Rename) {
            usleep(2000);
        }
        const bool refused = (made.call == Call::Flock && locks != Locks::All) ||
                             (made.call == Call::Fcntl && locks >= Locks::NoFcntl) ||
                             (made.call == Call::Link && locks == Locks::NoneAtAll);
        return refused ? (made.call == Call::Link ? EPERM : error) : 0;
    };
}

// Who changes the file under this copy.
enum class Other {
    CopyThatQuits,  // a copy that holds the lock, makes its change and ends
    MovedInFile,    // another program that moves a file of its own in place of the data file
};

const char *OtherName(Other other) {
    return other == Other::CopyThatQuits ? "CopyThatQuits" : "MovedInFile";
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
    Locks locks;
    Other other;
    const ChangeRow *row;
};

void PrintTo(const CopiesCase &c, std::ostream *out) {
    *out << LocksName(c.locks) << " " << OtherName(c.other) << " " << c.row->title;
}

// A copy that has to wait for the lock cannot insert a name while the other runs, and once it
// holds the lock no copy changes the file under it: inserting rows are for the others.
std::vector<CopiesCase> AllCopiesCases() {
    std::vector<CopiesCase> cases;
    for (Locks locks : {Locks::All, Locks::NoFlock, Locks::NoFcntl}) {
        for (Other other : {Other::CopyThatQuits, Other::MovedInFile}) {
            for (const ChangeRow &row : CHANGE_ROWS) {
                if (!(row.inserted && other == Other::CopyThatQuits)) {
                    cases.push_back({locks, other, &row});
                }
            }
        }
    }
    return cases;
}

}  // namespace

class TwoCopies : public DataFileTest, public testing::WithParamInterface<CopiesCase> {};

TEST_P(TwoCopies, BuildEachChangeFromTheFileOnDiskAndNeverUndoAnother) {
    const Other other = GetParam().other;
    const ChangeRow &row = *GetParam().row;
    WriteFileBytes(DATA_FILE, BEFORE);
    FaultyFileCalls locks(ServeOnly(GetParam().locks));
    std::unique_ptr<OtherCopy> copy;
    if (other == Other::CopyThatQuits) {
        copy = std::make_unique<OtherCopy>(std::vector<std::function<void()>>{row.change});
        EXPECT_EQ(copy->Access(), LOCO_FILE_WRITABLE);
    }
    Command('I');
    EXPECT_EQ(nLocoFileAccess,
              other == Other::CopyThatQuits ? LOCO_FILE_IN_USE : LOCO_FILE_WRITABLE);
    if (row.inserted) {
        EXPECT_EQ(CheckNewLocoName(row.shown, DATA_FILE), 1);
    } else {
        Command('L', row.shown);
    }

    if (copy) {
        copy->Make(0);
        copy->Quit();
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
    // What the user typed is kept; stored again, now that the user knows, it goes in, over the
    // other's change or anew.
    EXPECT_EQ(RecordBytes(recCurrent), RecordBytes(row.shown, 9));
    ClearMessageBoxCalls();
    StoreRecord(row.shown, 9);
    EXPECT_EQ(bLocoRecordStored, 1);
    EXPECT_THAT(MessageBoxCalls(), IsEmpty());
    const std::vector<std::string> names = NamesInFile(row.leaves);
    const auto found = std::find(names.begin(), names.end(), row.shown);
    EXPECT_EQ(ReadFileBytes(DATA_FILE),
              found == names.end()
                  ? Concat({row.leaves, RecordBytes(row.shown, 9)})
                  : WithRecord(row.leaves, static_cast<size_t>(found - names.begin()),
                               RecordBytes(row.shown, 9)));
}

INSTANTIATE_TEST_SUITE_P(Changes, TwoCopies, testing::ValuesIn(AllCopiesCases()),
                         [](const testing::TestParamInfo<CopiesCase> &c) {
                             return std::string(LocksName(c.param.locks)) + "_" +
                                    OtherName(c.param.other) + "_" + c.param.row->title;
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
// Each kind of lock keeps a second copy from changing the file; where none can be taken, no copy
// changes it, and the user is told so when the file is opened.

struct LockRow {
    Locks locks;
    int error;  // of the locks refused
    int16_t access;
    bool lockFile;  // whether the lock is the file korvel.dat.lock
};

void PrintTo(const LockRow &row, std::ostream *out) {
    *out << LocksName(row.locks) << " " << strerrorname_np(row.error);
}

const LockRow LOCK_ROWS[] = {
    {Locks::All, 0, LOCO_FILE_WRITABLE, false},
    {Locks::NoFlock, ENOLCK, LOCO_FILE_WRITABLE, false},
    {Locks::NoFlock, EOPNOTSUPP, LOCO_FILE_WRITABLE, false},
    {Locks::NoFlock, EINVAL, LOCO_FILE_WRITABLE, false},
    {Locks::NoFcntl, ENOLCK, LOCO_FILE_WRITABLE, true},
    {Locks::NoFcntl, EINVAL, LOCO_FILE_WRITABLE, true},
    {Locks::NoneAtAll, ENOLCK, LOCO_FILE_UNLOCKABLE, false},
};

constexpr char LOCK_FILE[] = "korvel.dat.lock";

class LockKinds : public DataFileTest, public testing::WithParamInterface<LockRow> {};

TEST_P(LockKinds, LetOneCopyAtATimeChangeTheFile) {
    const LockRow &row = GetParam();
    WriteFileBytes(DATA_FILE, BEFORE);
    FaultyFileCalls locks(ServeOnly(row.locks, row.error));
    Command('I');
    EXPECT_EQ(nLocoFileAccess, row.access);
    EXPECT_EQ(std::filesystem::exists(LOCK_FILE), row.lockFile);
    if (row.access == LOCO_FILE_UNLOCKABLE) {
        EXPECT_THAT(MessageBoxCalls(), ElementsAre(InformationBox(UNLOCKABLE, "DATA FILE")));
        ClearMessageBoxCalls();
        EXPECT_EQ(Command('V'), 2);
        Command('L', "Ostrey");
        StoreRecord("Ostrey", 5);
        EXPECT_EQ(bLocoRecordStored, 0);
        EXPECT_THAT(MessageBoxCalls(),
                    ElementsAre(InformationBox(
                        "The data file cannot be locked on this file system - record NOT saved",
                        "SAVE BUTTON")));
        EXPECT_EQ(ReadFileBytes(DATA_FILE), BEFORE);
        EXPECT_FALSE(std::filesystem::exists(LOCK_FILE));
        return;
    }
    EXPECT_THAT(MessageBoxCalls(), IsEmpty());

    OtherCopy copy({[] { StoreRecord("Kestrin", 7); }});
    EXPECT_EQ(copy.Access(), LOCO_FILE_IN_USE);
    copy.Make(0);
    Command('L', "Ostrey");
    StoreRecord("Ostrey", 5);
    EXPECT_EQ(bLocoRecordStored, 1);
    EXPECT_EQ(CheckNewLocoName("Tidwick", DATA_FILE), 1);
    StoreRecord("Tidwick", 6);
    DeleteRecord("Kestrin");
    EXPECT_EQ(ReadFileBytes(DATA_FILE),
              Concat({RecordBytes("Ostrey", 5), RecordBytes("Tidwick", 6)}));
    EXPECT_EQ(std::filesystem::exists(LOCK_FILE), row.lockFile) << "held through every change";
    copy.Quit();

    Command('C');
    EXPECT_FALSE(std::filesystem::exists(LOCK_FILE)) << "let go of with the file";
}

INSTANTIATE_TEST_SUITE_P(Kinds, LockKinds, testing::ValuesIn(LOCK_ROWS),
                         [](const testing::TestParamInfo<LockRow> &row) {
                             return std::string(LocksName(row.param.locks)) + "_" +
                                    (row.param.error == 0 ? "" : strerrorname_np(row.param.error));
                         });

// Two copies that open the file together and then save new records as fast as they can, each
// rename slowed as on a slow network disk: every record that either was told is saved is in the
// file.
class SavesAtOnce : public DataFileTest, public testing::WithParamInterface<Locks> {};

TEST_P(SavesAtOnce, LoseNoRecordReportedSaved) {
    constexpr int COPIES = 2;
    constexpr int RECORDS = 40;
    WriteFileBytes(DATA_FILE, BEFORE);
    FaultyFileCalls locks(ServeOnly(GetParam(), ENOLCK, true));
    int opened[2], start[2], stored[2];
    ASSERT_EQ(pipe(opened), 0);
    ASSERT_EQ(pipe(start), 0);
    ASSERT_EQ(pipe(stored), 0);
    pid_t copies[COPIES];
    for (int c = 0; c < COPIES; ++c) {
        copies[c] = fork();
        ASSERT_GE(copies[c], 0);
        if (copies[c] == 0) {
            LocoFileCommand("", 'I', DATA_FILE, "");
            char go = 0;
            if (write(opened[1], &go, 1) != 1 || read(start[0], &go, 1) != 1) {
                _exit(2);
            }
            for (int i = 0; i < RECORDS; ++i) {
                const std::string name = "Copy " + std::to_string(c) + " No " + std::to_string(i);
                StoreRecord(name.c_str(), i);
                const char saved = bLocoRecordStored ? static_cast<char>(c * RECORDS + i) : -1;
                if (write(stored[1], &saved, 1) != 1) {
                    _exit(2);
                }
            }
            _exit(0);
        }
    }
    char byte = 0;
    for (int c = 0; c < COPIES; ++c) {
        ASSERT_EQ(read(opened[0], &byte, 1), 1);
    }
    const char go[COPIES] = {};
    ASSERT_EQ(write(start[1], go, COPIES), COPIES);
    std::set<std::string> reported;
    for (int n = 0; n < COPIES * RECORDS; ++n) {
        ASSERT_EQ(read(stored[0], &byte, 1), 1);
        if (byte >= 0) {
            reported.insert("Copy " + std::to_string(byte / RECORDS) + " No " +
                            std::to_string(byte % RECORDS));
        }
    }
    for (pid_t copy : copies) {
        int status = 0;
        EXPECT_EQ(waitpid(copy, &status, 0), copy);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int *ends : {opened, start, stored}) {
        close(ends[0]);
        close(ends[1]);
    }
    const std::vector<std::string> names = NamesInFile(ReadFileBytes(DATA_FILE));
    const std::set<std::string> inFile(names.begin(), names.end());
    EXPECT_EQ(reported.size(), size_t{RECORDS}) << "one copy saves every record, the other none";
    for (const std::string &name : reported) {
        EXPECT_TRUE(inFile.count(name)) << name << " was reported saved and is not in the file";
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SavesAtOnce,
                         testing::Values(Locks::All, Locks::NoFlock, Locks::NoFcntl),
                         [](const testing::TestParamInfo<Locks> &locks) {
                             return std::string(LocksName(locks.param));
                         });

// A lock file left by a copy that ended without letting go of it, a killed one, is taken over
// when its process is of this host and runs no more; one of another host, which cannot be told
// from a live one, keeps the file from being changed, and the user is told who holds it.
struct LeftLockRow {
    const char *title;
    std::function<std::string()> text;
    int16_t access;
    const char *told;  // nullptr: nothing
};

const LeftLockRow LEFT_LOCK_ROWS[] = {
    {"EndedProcessOfThisHost",
     [] { return HolderText(EndedProcess()); }, LOCO_FILE_WRITABLE, nullptr},
    {"LiveProcessOfThisHost", [] { return HolderText(getppid()); }, LOCO_FILE_IN_USE, nullptr},
    {"ProcessOfAnotherHost", [] { return HolderText(4321, "elsewhere"); }, LOCO_FILE_IN_USE,
     "Another copy of the program has the data file open (process 4321 on host elsewhere) - "
     "records can be viewed but not changed"},
};

class LeftLockFile : public DataFileTest, public testing::WithParamInterface<LeftLockRow> {};

TEST_P(LeftLockFile, IsTakenOverOnlyWhenItsProcessHasEnded) {
    const LeftLockRow &row = GetParam();
    WriteFileBytes(DATA_FILE, BEFORE);
    const std::string text = row.text();
    WriteFileBytes(LOCK_FILE, Bytes(text.begin(), text.end()));
    FaultyFileCalls locks(ServeOnly(Locks::NoFcntl));
    Command('I');
    EXPECT_EQ(nLocoFileAccess, row.access);
    if (row.told != nullptr) {
        EXPECT_THAT(MessageBoxCalls(), ElementsAre(InformationBox(row.told, "DATA FILE")));
    }
    const Bytes lock = ReadFileBytes(LOCK_FILE);
    const std::string own = HolderText(getpid());
    EXPECT_EQ(std::string(lock.begin(), lock.end()), row.access == LOCO_FILE_WRITABLE ? own : text);
    StoreRecord("Ostrey", 5);
    EXPECT_EQ(bLocoRecordStored, row.access == LOCO_FILE_WRITABLE ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Holders, LeftLockFile, testing::ValuesIn(LEFT_LOCK_ROWS),
                         [](const testing::TestParamInfo<LeftLockRow> &row) {
                             return std::string(row.param.title);
                         });

// A lock file removed by hand, or taken over by another copy, no longer lets this copy change the
// file: the change is refused rather than made beside the other copy's.
TEST_F(LeftLockFile, ThatIsNoLongerThisCopysRefusesTheChange) {
    WriteFileBytes(DATA_FILE, BEFORE);
    FaultyFileCalls locks(ServeOnly(Locks::NoFcntl));
    Command('I');
    ASSERT_EQ(nLocoFileAccess, LOCO_FILE_WRITABLE);
    const std::string other = HolderText(4321, "elsewhere");
    WriteFileBytes(LOCK_FILE, Bytes(other.begin(), other.end()));
    StoreRecord("Ostrey", 5);
    EXPECT_EQ(bLocoRecordStored, 0);
    EXPECT_EQ(ReadFileBytes(DATA_FILE), BEFORE);
    EXPECT_THAT(MessageBoxCalls(),
                ElementsAre(InformationBox("Another copy of the program has the data file open - "
                                           "record NOT saved",
                                           "SAVE BUTTON")));
}
