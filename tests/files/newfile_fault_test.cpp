// A fault at each file call of a durable write, by rename and by link, with the new file of an
// ended write left in the folder: the target holds its old content or all of the new, the fault
// and its step tell which, and no new file of the write is left.
#include "faulty_filecalls.h"
#include "newfile.h"
#include "newfilesleft.h"
#include "scratchfolder.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <utility>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

namespace fs = std::filesystem;

constexpr char TARGET[] = "report.txt";
constexpr char OLD_CONTENT[] = "the old report";
constexpr char NEW_CONTENT[] = "the new report, longer than the old";
// The new file of a write that was killed: nothing holds its lock.
constexpr char ENDED_NEW_FILE[] = ".report.txt.new-Ended000";

std::string Contents(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What becomes of the ended write's new file.
enum class Ended {
    Removed,
    Kept,    // the clearing failed before it was removed
    Either,  // the folder's read failed, before or after its entry
    Linked,  // removed, and the write's own name left as a second name of the target
};

struct FaultRow {
    Commit how;
    Call call;
    int nth;
    int error;  // or SHORT_TRANSFER
    FileFault fault;
    NewFileStep step;  // of a fault
    Ended ended;
};

const char *CommitName(Commit how) {
    return how == Commit::Replace ? "Replace" : "NeverReplace";
}

std::string RowName(const FaultRow &row) {
    return std::string(CommitName(row.how)) + "_" + CallName(row.call) + std::to_string(row.nth) +
           "_" + (row.error == SHORT_TRANSFER ? "Short" : strerrorname_np(row.error));
}

void PrintTo(const FaultRow &row, std::ostream *out) {
    *out << RowName(row);
}

constexpr NewFileStep CREATE = NewFileStep::Create;
constexpr NewFileStep WRITE = NewFileStep::Write;
constexpr NewFileStep SYNC = NewFileStep::Sync;
constexpr NewFileStep COMMIT = NewFileStep::Commit;
constexpr NewFileStep SYNC_FOLDER = NewFileStep::SyncFolder;
constexpr NewFileStep CLOSE = NewFileStep::Close;

// The calls of both ways, in order: the folder read for new files of ended writes (".", "..",
// the target when it is there, the ended write's file, the end), that file opened, told, locked,
// read for its mark, removed and closed; the new file created, locked, told and marked; its
// content written; the mark taken off; for a
// rename, the mode and owner of the file it replaces; its sync; the rename or the link; the
// folder opened, synced and closed; the new file closed.
#define CLEARING_ROWS(how)                                                                     \
    {how, Call::Opendir, 1, EACCES, FileFault::None, CREATE, Ended::Kept},                    \
    {how, Call::Readdir, 1, EIO, FileFault::None, CREATE, Ended::Either},                     \
    {how, Call::Readdir, 2, EIO, FileFault::None, CREATE, Ended::Either},                     \
    {how, Call::Readdir, 3, EIO, FileFault::None, CREATE, Ended::Either},                     \
    {how, Call::Readdir, 4, EIO, FileFault::None, CREATE, Ended::Either},                     \
    {how, Call::Open, 1, EACCES, FileFault::None, CREATE, Ended::Kept},                       \
    {how, Call::Fstat, 1, EIO, FileFault::None, CREATE, Ended::Kept},                         \
    {how, Call::Flock, 1, EWOULDBLOCK, FileFault::None, CREATE, Ended::Kept},                 \
    {how, Call::Flock, 1, ENOLCK, FileFault::None, CREATE, Ended::Kept},                      \
    {how, Call::Fgetxattr, 1, EIO, FileFault::None, CREATE, Ended::Kept},                     \
    {how, Call::Fgetxattr, 1, ENODATA, FileFault::None, CREATE, Ended::Kept},                 \
    {how, Call::Unlink, 1, EACCES, FileFault::None, CREATE, Ended::Kept},                     \
    {how, Call::Close, 1, EIO, FileFault::None, CREATE, Ended::Removed},                      \
    {how, Call::Closedir, 1, EIO, FileFault::None, CREATE, Ended::Removed},                   \
    {how, Call::Open, 2, ENOSPC, FileFault::DiskFull, CREATE, Ended::Removed},                \
    {how, Call::Open, 2, EROFS, FileFault::FolderReadOnly, CREATE, Ended::Removed},           \
    {how, Call::Open, 2, EACCES, FileFault::FolderReadOnly, CREATE, Ended::Removed},          \
    {how, Call::Open, 2, EEXIST, FileFault::WriteFailed, CREATE, Ended::Removed},             \
    {how, Call::Flock, 2, EWOULDBLOCK, FileFault::WriteFailed, CREATE, Ended::Removed},       \
    {how, Call::Flock, 2, ENOLCK, FileFault::None, CREATE, Ended::Removed},                   \
    {how, Call::Fstat, 2, EIO, FileFault::WriteFailed, CREATE, Ended::Removed},               \
    {how, Call::Fsetxattr, 1, ENOSPC, FileFault::DiskFull, CREATE, Ended::Removed},           \
    {how, Call::Fsetxattr, 1, EOPNOTSUPP, FileFault::None, CREATE, Ended::Removed},           \
    {how, Call::Write, 1, ENOSPC, FileFault::DiskFull, WRITE, Ended::Removed},                \
    {how, Call::Write, 1, EDQUOT, FileFault::DiskFull, WRITE, Ended::Removed},                \
    {how, Call::Write, 1, EIO, FileFault::WriteFailed, WRITE, Ended::Removed},                \
    {how, Call::Write, 1, EINTR, FileFault::None, WRITE, Ended::Removed},                     \
    {how, Call::Write, 1, SHORT_TRANSFER, FileFault::None, WRITE, Ended::Removed},            \
    {how, Call::Fremovexattr, 1, EIO, FileFault::None, SYNC, Ended::Removed},                 \
    {how, Call::Fsync, 1, EIO, FileFault::WriteFailed, SYNC, Ended::Removed},                 \
    {how, Call::Fsync, 1, ENOSPC, FileFault::DiskFull, SYNC, Ended::Removed}

#define CONFIRMING_ROWS(how, folderOpen, folderClose, close)                                   \
    {how, Call::Open, folderOpen, EIO, FileFault::NotConfirmed, SYNC_FOLDER, Ended::Removed}, \
    {how, Call::Fsync, 2, EIO, FileFault::NotConfirmed, SYNC_FOLDER, Ended::Removed},         \
    {how, Call::Close, folderClose, EIO, FileFault::NotConfirmed, SYNC_FOLDER,                \
     Ended::Removed},                                                                         \
    {how, Call::Close, close, EIO, FileFault::NotConfirmed, CLOSE, Ended::Removed}

const FaultRow FAULT_ROWS[] = {
    CLEARING_ROWS(Commit::Replace),
    {Commit::Replace, Call::Readdir, 5, EIO, FileFault::None, CREATE, Ended::Either},
    // The replaced file's mode and owner: it is opened as a path, told and closed, the new file
    // told, and given the mode (and the owner, where it differs).
    {Commit::Replace, Call::Open, 3, EACCES, FileFault::FolderReadOnly, COMMIT, Ended::Removed},
    {Commit::Replace, Call::Open, 3, ENOENT, FileFault::None, COMMIT, Ended::Removed},
    {Commit::Replace, Call::Fstat, 3, EIO, FileFault::WriteFailed, COMMIT, Ended::Removed},
    {Commit::Replace, Call::Close, 2, EIO, FileFault::None, COMMIT, Ended::Removed},
    {Commit::Replace, Call::Fstat, 4, EIO, FileFault::WriteFailed, COMMIT, Ended::Removed},
    {Commit::Replace, Call::Fchmod, 1, EIO, FileFault::WriteFailed, COMMIT, Ended::Removed},
    {Commit::Replace, Call::Fchmod, 1, EROFS, FileFault::ReadOnly, COMMIT, Ended::Removed},
    {Commit::Replace, Call::Rename, 1, EACCES, FileFault::FolderReadOnly, COMMIT, Ended::Removed},
    {Commit::Replace, Call::Rename, 1, EXDEV, FileFault::WriteFailed, COMMIT, Ended::Removed},
    {Commit::Replace, Call::Rename, 1, EIO, FileFault::WriteFailed, COMMIT, Ended::Removed},
    CONFIRMING_ROWS(Commit::Replace, 4, 3, 4),

    // Where no target is: the folder holds one entry less.
    CLEARING_ROWS(Commit::NeverReplace),
    {Commit::NeverReplace, Call::Link, 1, EEXIST, FileFault::Exists, COMMIT, Ended::Removed},
    {Commit::NeverReplace, Call::Link, 1, EROFS, FileFault::FolderReadOnly, COMMIT,
     Ended::Removed},
    {Commit::NeverReplace, Call::Link, 1, EIO, FileFault::WriteFailed, COMMIT, Ended::Removed},
    {Commit::NeverReplace, Call::Unlink, 2, EIO, FileFault::None, COMMIT, Ended::Linked},
    CONFIRMING_ROWS(Commit::NeverReplace, 3, 2, 3),
};

#undef CLEARING_ROWS
#undef CONFIRMING_ROWS

bool IsWritten(FileFault fault) {
    return fault == FileFault::None || fault == FileFault::NotConfirmed;
}

}  // namespace

class DurableWrite : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.Enter("korvel-newfile")); }
    void TearDown() override { folder.Leave(); }

    // The target as before the write (missing for a write by link) and an ended write's file.
    static void Arrange(Commit how) {
        if (how == Commit::Replace) {
            std::ofstream(TARGET, std::ios::binary) << OLD_CONTENT;
        }
        ASSERT_TRUE(PlantKilledNewFile(ENDED_NEW_FILE, TARGET, "a killed write's part"));
    }
    static std::string Before(Commit how) { return how == Commit::Replace ? OLD_CONTENT : ""; }

    static FileFault Write(Commit how, NewFileStep *step) {
        return WriteFileDurably(TARGET, NEW_CONTENT, std::strlen(NEW_CONTENT), how, step);
    }

private:
    ScratchFolder folder;
};

class InjectedFault : public DurableWrite, public testing::WithParamInterface<FaultRow> {};

TEST_P(InjectedFault, LeavesTheOldContentOrAllOfTheNewAndSaysWhich) {
    const FaultRow &row = GetParam();
    Arrange(row.how);

    NewFileStep step = CREATE;
    FileFault fault;
    int error;
    {
        FaultyFileCalls faulty(FailNth(row.call, row.nth, row.error));
        fault = Write(row.how, &step);
        error = errno;
    }

    EXPECT_EQ(fault, row.fault);
    EXPECT_EQ(Contents(TARGET), IsWritten(row.fault) ? NEW_CONTENT : Before(row.how));
    if (row.fault != FileFault::None) {
        EXPECT_EQ(step, row.step);
        EXPECT_EQ(error, row.error) << "errno tells why";
    }
    const std::vector<std::string> left = NewFilesLeft(TARGET);
    switch (row.ended) {
        case Ended::Removed:
            EXPECT_THAT(left, IsEmpty());
            break;
        case Ended::Kept:
            EXPECT_THAT(left, ElementsAre(ENDED_NEW_FILE));
            break;
        case Ended::Either:
            EXPECT_LE(left.size(), 1u);
            break;
        case Ended::Linked:
            ASSERT_EQ(left.size(), 1u);
            EXPECT_EQ(Contents(left[0]), NEW_CONTENT);
            break;
    }

    // Once the fault has passed, the next write makes the change and clears what is left.
    ASSERT_EQ(Write(Commit::Replace, &step), FileFault::None);
    EXPECT_EQ(Contents(TARGET), NEW_CONTENT);
    EXPECT_THAT(NewFilesLeft(TARGET), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Calls, InjectedFault, testing::ValuesIn(FAULT_ROWS),
                         [](const testing::TestParamInfo<FaultRow> &row) {
                             return RowName(row.param);
                         });

// Every call that a write makes has its row above, so that no call goes untried.
class FaultTable : public DurableWrite, public testing::WithParamInterface<Commit> {};

TEST_P(FaultTable, HasARowForEveryCallOfTheWrite) {
    Arrange(GetParam());
    std::vector<CallMade> calls;
    NewFileStep step;
    {
        FaultyFileCalls faulty;
        ASSERT_EQ(Write(GetParam(), &step), FileFault::None);
        calls = FaultyFileCalls::Calls();
    }
    std::set<std::pair<Call, int>> inTable;
    for (const FaultRow &row : FAULT_ROWS) {
        if (row.how == GetParam()) {
            inTable.insert({row.call, row.nth});
        }
    }
    for (const CallMade &made : calls) {
        EXPECT_TRUE(inTable.count({made.call, made.nth}))
            << CallName(made.call) << " #" << made.nth << " " << made.path << " has no row";
    }
    EXPECT_EQ(Contents(TARGET), NEW_CONTENT);
}

INSTANTIATE_TEST_SUITE_P(Ways, FaultTable, testing::Values(Commit::Replace, Commit::NeverReplace),
                         [](const testing::TestParamInfo<Commit> &how) {
                             return std::string(CommitName(how.param));
                         });
