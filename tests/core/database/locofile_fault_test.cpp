// A fault at each file call of a store over a record, an append and a delete: the data file holds
// exactly what it held before or the whole change, and the user is told which, in plain words,
// never of a success that is not on the disk.
#include "datafile_fixture.h"
#include "faulty_filecalls.h"
#include "messagebox_double.h"
#include "newfilesleft.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

enum class Change { StoreOver, Append, Delete };

const char *ChangeName(Change change) {
    switch (change) {
        case Change::StoreOver: return "StoreOver";
        case Change::Append: return "Append";
        case Change::Delete: return "Delete";
    }
    return "?";
}

const Bytes OSTREY = RecordBytes("Ostrey", 1);
const Bytes KESTRIN = RecordBytes("Kestrin", 2);
const Bytes TIDWICK = RecordBytes("Tidwick", 3);
const Bytes BEFORE = Concat({OSTREY, KESTRIN, TIDWICK});

struct ChangeCase {
    const char *name;     // of the record stored or deleted
    double seed;          // of the record stored
    Bytes after;          // the data file once the change is made
    const char *outcome;  // of a change that could not be made
    const char *caption;
};

ChangeCase CaseOf(Change change) {
    switch (change) {
        case Change::StoreOver:
            return {"Kestrin", 9, Concat({OSTREY, RecordBytes("Kestrin", 9), TIDWICK}),
                    "record NOT saved", "SAVE BUTTON"};
        case Change::Append:
            return {"Brackenmoor", 9, Concat({BEFORE, RecordBytes("Brackenmoor", 9)}),
                    "record NOT saved", "SAVE BUTTON"};
        case Change::Delete:
            return {"Kestrin", 0, Concat({OSTREY, TIDWICK}), "record NOT deleted",
                    "DELETE BUTTON"};
    }
    return {};
}

void MakeChange(Change change) {
    const ChangeCase c = CaseOf(change);
    if (change == Change::Delete) {
        LocoFileCommand(c.name, 'D', DATA_FILE, TEMP_FILE);
    } else {
        recCurrent = MakeRecord(c.name, c.seed);
        LocoFileCommand(c.name, 'S', DATA_FILE, "");
    }
}

// What the fault leaves.
enum class After {
    Made,            // the change, and nothing said
    Refused,         // the file as before, and the reason followed by the change's outcome
    Unconfirmed,     // the change, and the reason: the disk did not confirm it
    ListIncomplete,  // the change, and the reason: the list after it could not be read
};

struct FaultRow {
    Change change;
    Call call;
    int nth;
    int error;  // or SHORT_TRANSFER
    After after;
    const char *reason;
};

void PrintTo(const FaultRow &row, std::ostream *out) {
    *out << ChangeName(row.change) << " " << CallName(row.call) << " #" << row.nth << " "
         << (row.error == SHORT_TRANSFER ? "short" : strerrorname_np(row.error));
}

constexpr char READ_FAILED[] = "The data file could not be read";
constexpr char DISK_FULL[] = "The disk is full";
constexpr char WRITE_FAILED[] = "The data file could not be written";
constexpr char FOLDER_READ_ONLY[] = "The folder of the data file is read-only";
constexpr char FOREIGN_OWNER[] = "The data file belongs to another user or group";
constexpr char UNCONFIRMED[] =
    "The disk did not confirm the change, which may be lost if the power fails";
constexpr char LIST_INCOMPLETE[] = "The data file could not be read - the list is incomplete";
constexpr char TEMP_NOT_OPENED[] = "Failed to open 'Temp' file";

// The calls of a store over a record and of an append, in order: the open file checked against
// the one its name leads to now, the file read whole (a seek, a read, a read that meets the end),
// the folder read for new files of ended writes (".", "..", the data file, the end), the new file
// created beside it, its lock, its mark, its mode and owner, its content written, its mark taken
// off, its sync, the rename,
// the sync of the folder, and the listing after it.
#define STORE_ROWS(change)                                                                       \
    {change, Call::Fstat, 1, EIO, After::Refused, READ_FAILED},                                  \
    {change, Call::Lseek, 1, EIO, After::Refused, READ_FAILED},                                  \
    {change, Call::Read, 1, EIO, After::Refused, READ_FAILED},                                   \
    {change, Call::Read, 1, EINTR, After::Made, ""},                                             \
    {change, Call::Read, 1, SHORT_TRANSFER, After::Made, ""},                                    \
    {change, Call::Read, 2, EIO, After::Refused, READ_FAILED},                                   \
    {change, Call::Fstat, 2, EIO, After::Refused, READ_FAILED},                                  \
    {change, Call::Opendir, 1, EACCES, After::Made, ""},                                         \
    {change, Call::Readdir, 1, EIO, After::Made, ""},                                            \
    {change, Call::Readdir, 2, EIO, After::Made, ""},                                            \
    {change, Call::Readdir, 3, EIO, After::Made, ""},                                            \
    {change, Call::Readdir, 4, EIO, After::Made, ""},                                            \
    {change, Call::Closedir, 1, EIO, After::Made, ""},                                           \
    {change, Call::Open, 1, ENOSPC, After::Refused, DISK_FULL},                                  \
    {change, Call::Open, 1, EROFS, After::Refused, FOLDER_READ_ONLY},                            \
    {change, Call::Open, 1, EEXIST, After::Refused, WRITE_FAILED},                               \
    {change, Call::Flock, 1, EWOULDBLOCK, After::Refused, WRITE_FAILED},                         \
    {change, Call::Flock, 1, ENOLCK, After::Made, ""},                                           \
    {change, Call::Fstat, 3, EIO, After::Refused, WRITE_FAILED},                                 \
    {change, Call::Fsetxattr, 1, ENOSPC, After::Refused, DISK_FULL},                             \
    {change, Call::Fsetxattr, 1, EOPNOTSUPP, After::Made, ""},                                   \
    {change, Call::Fremovexattr, 1, EIO, After::Made, ""},                                       \
    {change, Call::Fchmod, 1, EIO, After::Refused, WRITE_FAILED},                                \
    {change, Call::Fchown, 1, EPERM, After::Refused, FOREIGN_OWNER},                             \
    {change, Call::Write, 1, ENOSPC, After::Refused, DISK_FULL},                                 \
    {change, Call::Write, 1, EDQUOT, After::Refused, DISK_FULL},                                 \
    {change, Call::Write, 1, EIO, After::Refused, WRITE_FAILED},                                 \
    {change, Call::Write, 1, EINTR, After::Made, ""},                                            \
    {change, Call::Write, 1, SHORT_TRANSFER, After::Made, ""},                                   \
    {change, Call::Fsync, 1, EIO, After::Refused, WRITE_FAILED},                                 \
    {change, Call::Fsync, 1, ENOSPC, After::Refused, DISK_FULL},                                 \
    {change, Call::Rename, 1, EACCES, After::Refused, FOLDER_READ_ONLY},                         \
    {change, Call::Rename, 1, EIO, After::Refused, WRITE_FAILED},                                \
    {change, Call::Open, 2, EIO, After::Unconfirmed, UNCONFIRMED},                               \
    {change, Call::Fsync, 2, EIO, After::Unconfirmed, UNCONFIRMED},                              \
    {change, Call::Close, 1, EIO, After::Unconfirmed, UNCONFIRMED},                              \
    {change, Call::Lseek, 2, EIO, After::ListIncomplete, LIST_INCOMPLETE},                       \
    {change, Call::Read, 3, EIO, After::ListIncomplete, LIST_INCOMPLETE},                        \
    {change, Call::Read, 4, EIO, After::ListIncomplete, LIST_INCOMPLETE}

const FaultRow FAULT_ROWS[] = {
    STORE_ROWS(Change::StoreOver),
    STORE_ROWS(Change::Append),

    // A delete writes the scratch copy first, which the folder then holds too; a failure to
    // create either file refuses it, with the data file as it was.
    {Change::Delete, Call::Fstat, 1, EIO, After::Refused, READ_FAILED},
    {Change::Delete, Call::Lseek, 1, EIO, After::Refused, READ_FAILED},
    {Change::Delete, Call::Read, 1, EIO, After::Refused, READ_FAILED},
    {Change::Delete, Call::Read, 2, EIO, After::Refused, READ_FAILED},
    {Change::Delete, Call::Unlink, 1, EACCES, After::Made, ""},
    {Change::Delete, Call::Open, 1, EACCES, After::Refused, TEMP_NOT_OPENED},
    {Change::Delete, Call::Write, 1, ENOSPC, After::Refused, DISK_FULL},
    {Change::Delete, Call::Write, 1, SHORT_TRANSFER, After::Made, ""},
    {Change::Delete, Call::Close, 1, EIO, After::Refused, WRITE_FAILED},
    {Change::Delete, Call::Fstat, 2, EIO, After::Refused, READ_FAILED},
    {Change::Delete, Call::Opendir, 1, EACCES, After::Made, ""},
    {Change::Delete, Call::Readdir, 1, EIO, After::Made, ""},
    {Change::Delete, Call::Readdir, 2, EIO, After::Made, ""},
    {Change::Delete, Call::Readdir, 3, EIO, After::Made, ""},
    {Change::Delete, Call::Readdir, 4, EIO, After::Made, ""},
    {Change::Delete, Call::Readdir, 5, EIO, After::Made, ""},
    {Change::Delete, Call::Closedir, 1, EIO, After::Made, ""},
    {Change::Delete, Call::Open, 2, ENOSPC, After::Refused, DISK_FULL},
    {Change::Delete, Call::Flock, 1, EWOULDBLOCK, After::Refused, WRITE_FAILED},
    {Change::Delete, Call::Fstat, 3, EIO, After::Refused, WRITE_FAILED},
    {Change::Delete, Call::Fsetxattr, 1, ENOSPC, After::Refused, DISK_FULL},
    {Change::Delete, Call::Fremovexattr, 1, EIO, After::Made, ""},
    {Change::Delete, Call::Fchmod, 1, EIO, After::Refused, WRITE_FAILED},
    {Change::Delete, Call::Fchown, 1, EPERM, After::Refused, FOREIGN_OWNER},
    {Change::Delete, Call::Write, 2, ENOSPC, After::Refused, DISK_FULL},
    {Change::Delete, Call::Write, 2, EIO, After::Refused, WRITE_FAILED},
    {Change::Delete, Call::Fsync, 1, EIO, After::Refused, WRITE_FAILED},
    {Change::Delete, Call::Rename, 1, EROFS, After::Refused, FOLDER_READ_ONLY},
    {Change::Delete, Call::Open, 3, EIO, After::Unconfirmed, UNCONFIRMED},
    {Change::Delete, Call::Fsync, 2, EIO, After::Unconfirmed, UNCONFIRMED},
    {Change::Delete, Call::Close, 2, EIO, After::Unconfirmed, UNCONFIRMED},
    {Change::Delete, Call::Lseek, 2, EIO, After::ListIncomplete, LIST_INCOMPLETE},
    {Change::Delete, Call::Read, 3, EIO, After::ListIncomplete, LIST_INCOMPLETE},
    {Change::Delete, Call::Read, 4, EIO, After::ListIncomplete, LIST_INCOMPLETE},
};

#undef STORE_ROWS

bool IsMade(After after) {
    return after == After::Made || after == After::Unconfirmed || after == After::ListIncomplete;
}

}  // namespace

class InjectedFault : public DataFileTest, public testing::WithParamInterface<FaultRow> {};

TEST_P(InjectedFault, LeavesTheOldFileOrTheWholeChangeAndSaysWhich) {
    const FaultRow &row = GetParam();
    const ChangeCase c = CaseOf(row.change);
    OpenDataFile(BEFORE);

    CaptureStdout();
    {
        FaultyFileCalls faulty(FailNth(row.call, row.nth, row.error));
        MakeChange(row.change);
    }
    GetCapturedStdout();

    EXPECT_EQ(ReadFileBytes(DATA_FILE), IsMade(row.after) ? c.after : BEFORE);
    EXPECT_FALSE(std::filesystem::exists(std::string(DATA_FILE) + ".new"));
    EXPECT_THAT(NewFilesLeft(DATA_FILE), IsEmpty());
    const bool stored = row.change != Change::Delete && (row.after == After::Made ||
                                                          row.after == After::ListIncomplete);
    EXPECT_EQ(bLocoRecordStored, stored ? 1 : 0) << "only a change on the disk is reported saved";
    EXPECT_EQ(bLocoCommandFailed, row.after == After::Refused ? 1 : 0);
    switch (row.after) {
        case After::Made:
            EXPECT_THAT(MessageBoxCalls(), IsEmpty());
            break;
        case After::Refused:
            EXPECT_THAT(MessageBoxCalls(),
                        ElementsAre(MessageBoxCall{0, std::string(row.reason) + " - " + c.outcome,
                                                   c.caption, MB_OK | MB_ICONINFORMATION}));
            break;
        case After::Unconfirmed:
            EXPECT_THAT(MessageBoxCalls(), ElementsAre(MessageBoxCall{
                                               0, row.reason, c.caption, MB_OK | MB_ICONINFORMATION}));
            break;
        case After::ListIncomplete:
            EXPECT_THAT(MessageBoxCalls(), ElementsAre(MessageBoxCall{
                                               0, row.reason, std::nullopt,
                                               MB_OK | MB_ICONINFORMATION}));
            break;
    }
    if (row.change == Change::Delete && IsMade(row.after)) {
        Bytes marked = KESTRIN;
        std::memcpy(marked.data(), "zzzzzz", 7);
        EXPECT_EQ(ReadFileBytes(TEMP_FILE), Concat({OSTREY, marked, TIDWICK}));
    }

    // The layer is left whole: once the fault has passed, the same change is made.
    ClearMessageBoxCalls();
    CaptureStdout();
    if (!IsMade(row.after)) {
        MakeChange(row.change);
    }
    GetCapturedStdout();
    EXPECT_EQ(ReadFileBytes(DATA_FILE), c.after);
    EXPECT_THAT(MessageBoxCalls(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Calls, InjectedFault, testing::ValuesIn(FAULT_ROWS),
                         [](const testing::TestParamInfo<FaultRow> &row) {
                             std::string error = row.param.error == SHORT_TRANSFER
                                                     ? "Short"
                                                     : strerrorname_np(row.param.error);
                             return std::string(ChangeName(row.param.change)) + "_" +
                                    CallName(row.param.call) + std::to_string(row.param.nth) +
                                    "_" + error;
                         });

// Every call that a change makes has its row above, so that no call goes untried.
class FaultTable : public DataFileTest, public testing::WithParamInterface<Change> {};

TEST_P(FaultTable, HasARowForEveryCallOfTheChange) {
    OpenDataFile(BEFORE);
    std::vector<CallMade> calls;
    CaptureStdout();
    {
        FaultyFileCalls faulty;
        MakeChange(GetParam());
        calls = FaultyFileCalls::Calls();
    }
    GetCapturedStdout();
    std::set<std::pair<Call, int>> inTable;
    for (const FaultRow &row : FAULT_ROWS) {
        if (row.change == GetParam()) {
            inTable.insert({row.call, row.nth});
        }
    }
    for (const CallMade &made : calls) {
        EXPECT_TRUE(inTable.count({made.call, made.nth}))
            << CallName(made.call) << " #" << made.nth << " " << made.path << " has no row";
    }
    EXPECT_EQ(ReadFileBytes(DATA_FILE), CaseOf(GetParam()).after);
}

INSTANTIATE_TEST_SUITE_P(Changes, FaultTable,
                         testing::Values(Change::StoreOver, Change::Append, Change::Delete),
                         [](const testing::TestParamInfo<Change> &change) {
                             return std::string(ChangeName(change.param));
                         });
