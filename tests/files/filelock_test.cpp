// The lock for changes: a record lock holds against every other open file, closing another
// descriptor of the file included; a lock file names its holder, is this process's again when
// its text is, is taken over only from a process of this host that has ended, goes at the
// process's exit, and is never removed by a process that does not hold it.
#include "filelock.h"
#include "faulty_filecalls.h"
#include "lockholder.h"
#include "newfilesleft.h"
#include "scratchfolder.h"
#include "wholefile.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

using testing::IsEmpty;

namespace {

namespace fs = std::filesystem;

constexpr char TARGET[] = "korvel.dat";
constexpr char LOCK_FILE[] = "korvel.dat.lock";

std::string Contents(const std::string &path) {
    FileBytes bytes;
    std::string failedCall;
    ReadWholeFile(path, &bytes, &failedCall);
    return std::string(bytes.begin(), bytes.end());
}

void Put(const std::string &path, const std::string &text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Calls fail as on a file system without flock, and, with noRecords, without record locks.
FaultRule NoLocks(bool noRecords) {
    return [=](const CallMade &made) {
        return made.call == Call::Flock || (noRecords && made.call == Call::Fcntl) ? ENOLCK : 0;
    };
}

class FileLockTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.Enter("korvel-filelock"));
        Put(TARGET, "records");
    }
    void TearDown() override { folder.Leave(); }

    static int OpenTarget() { return open(TARGET, O_RDWR | O_CLOEXEC); }
    static std::string Path() { return fs::absolute(TARGET).string(); }

private:
    ScratchFolder folder;
};

}  // namespace

TEST_F(FileLockTest, RecordLockHoldsAgainstAnotherOpenFileAndThroughAnotherClose) {
    FaultyFileCalls noFlock(NoLocks(false));
    const int fd = OpenTarget();
    FileLock lock;
    std::string holder;
    ASSERT_EQ(LockForChanges(fd, Path(), &lock, &holder), LockOutcome::Locked);
    EXPECT_EQ(lock.kind, LockKind::Record);

    close(OpenTarget());  // a lock of the process would go with any descriptor of the file
    const int other = OpenTarget();
    FileLock otherLock;
    EXPECT_EQ(LockForChanges(other, Path(), &otherLock, &holder), LockOutcome::Held);
    EXPECT_FALSE(fs::exists(LOCK_FILE));

    // The new file that is to take the locked file's place is locked before it does.
    const int replacement = open("replacement", O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    EXPECT_TRUE(CarryLock(lock, replacement));
    const int later = open("replacement", O_RDWR | O_CLOEXEC);
    EXPECT_EQ(LockForChanges(later, fs::absolute("replacement").string(), &otherLock, &holder),
              LockOutcome::Held);
    for (int open : {fd, other, replacement, later}) {
        close(open);
    }
}

// What a lock file found in place means, for a process on a file system that serves no other
// lock.
struct FoundRow {
    const char *title;
    std::function<std::string()> found;  // the lock file's text; empty: none there
    LockOutcome outcome;
    const char *holder;  // told on Held, for the texts that name their process
};

void PrintTo(const FoundRow &row, std::ostream *out) {
    *out << row.title;
}

const FoundRow FOUND_ROWS[] = {
    {"None", [] { return std::string(); }, LockOutcome::Locked, ""},
    {"ThisProcess", [] { return HolderText(getpid()); }, LockOutcome::Locked, ""},
    {"EndedProcessOfThisHost", [] { return HolderText(EndedProcess()); }, LockOutcome::Locked, ""},
    {"LiveProcessOfThisHost", [] { return HolderText(getppid()); }, LockOutcome::Held, nullptr},
    {"ProcessOfAnotherHost", [] { return HolderText(4321, "elsewhere"); }, LockOutcome::Held,
     "process 4321 on host elsewhere"},
    {"TextThatNamesNoProcess", [] { return std::string("locked\n"); }, LockOutcome::Held, ""},
};

class FoundLockFile : public FileLockTest, public testing::WithParamInterface<FoundRow> {};

TEST_P(FoundLockFile, IsTakenOnlyWhenFreeOrItsHolderHasEnded) {
    const FoundRow &row = GetParam();
    const std::string found = row.found();
    if (!found.empty()) {
        Put(LOCK_FILE, found);
    }
    FaultyFileCalls noLocks(NoLocks(true));
    const int fd = OpenTarget();
    FileLock lock;
    std::string holder;
    EXPECT_EQ(LockForChanges(fd, Path(), &lock, &holder), row.outcome);
    if (row.outcome == LockOutcome::Locked) {
        EXPECT_EQ(lock.kind, LockKind::LockFile);
        EXPECT_EQ(Contents(LOCK_FILE), HolderText(getpid()));
        EXPECT_TRUE(IsLockHeld(lock));
        ReleaseLock(&lock);
        EXPECT_FALSE(fs::exists(LOCK_FILE));
    } else {
        EXPECT_EQ(Contents(LOCK_FILE), found) << "left as it was";
        if (row.holder != nullptr) {
            EXPECT_EQ(holder, row.holder);
        }
    }
    EXPECT_THAT(NewFilesLeft(LOCK_FILE), IsEmpty());
    EXPECT_FALSE(fs::exists(std::string(LOCK_FILE) + ".stale-" + std::to_string(getpid())));
    close(fd);
}

INSTANTIATE_TEST_SUITE_P(Found, FoundLockFile, testing::ValuesIn(FOUND_ROWS),
                         [](const testing::TestParamInfo<FoundRow> &row) {
                             return std::string(row.param.title);
                         });

TEST_F(FileLockTest, LockFileTakenOverOrRemovedByHandIsNoLongerHeldNorRemoved) {
    FaultyFileCalls noLocks(NoLocks(true));
    const int fd = OpenTarget();
    FileLock lock;
    std::string holder;
    ASSERT_EQ(LockForChanges(fd, Path(), &lock, &holder), LockOutcome::Locked);
    Put(LOCK_FILE, HolderText(4321, "elsewhere"));
    EXPECT_FALSE(IsLockHeld(lock));
    ReleaseLock(&lock);
    EXPECT_EQ(Contents(LOCK_FILE), HolderText(4321, "elsewhere")) << "not this process's to remove";

    ASSERT_EQ(fs::remove(LOCK_FILE), true);
    ASSERT_EQ(LockForChanges(fd, Path(), &lock, &holder), LockOutcome::Locked);
    fs::remove(LOCK_FILE);
    EXPECT_FALSE(IsLockHeld(lock));
    close(fd);
}

// Where a lock file cannot be made either, no lock can be taken; a link that fails because the
// name is taken is the one failure that means another holds it.
TEST_F(FileLockTest, NoLinkNoLock) {
    for (int error : {EPERM, EOPNOTSUPP, EIO, ENOSPC}) {
        FaultyFileCalls noLinks([error](const CallMade &made) {
            return made.call == Call::Flock || made.call == Call::Fcntl ? ENOLCK
                   : made.call == Call::Link                            ? error
                                                                        : 0;
        });
        const int fd = OpenTarget();
        FileLock lock;
        std::string holder;
        EXPECT_EQ(LockForChanges(fd, Path(), &lock, &holder), LockOutcome::Unlockable)
            << strerrorname_np(error);
        EXPECT_EQ(lock.kind, LockKind::None);
        EXPECT_FALSE(fs::exists(LOCK_FILE));
        EXPECT_THAT(NewFilesLeft(LOCK_FILE), IsEmpty());
        close(fd);
    }
}

// A process that ends lets go of its lock file; one that is killed leaves it, for the next to
// take over.
TEST_F(FileLockTest, LockFileGoesAtExitAndOfAKilledProcessIsTakenOver) {
    FaultyFileCalls noLocks(NoLocks(true));
    for (bool killed : {false, true}) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        std::fflush(nullptr);  // the child's exit flushes its copy of the buffers
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FileLock lock;
            std::string holder;
            const bool locked =
                LockForChanges(OpenTarget(), Path(), &lock, &holder) == LockOutcome::Locked;
            char byte = locked ? 1 : 0;
            if (write(ready[1], &byte, 1) != 1 || !locked) {
                _exit(2);
            }
            if (killed) {
                pause();
            }
            std::exit(0);
        }
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        ASSERT_EQ(byte, 1);
        if (killed) {
            EXPECT_EQ(Contents(LOCK_FILE), HolderText(child));
            kill(child, SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(ready[0]);
        close(ready[1]);
        EXPECT_EQ(fs::exists(LOCK_FILE), killed);
    }
    const int fd = OpenTarget();
    FileLock lock;
    std::string holder;
    EXPECT_EQ(LockForChanges(fd, Path(), &lock, &holder), LockOutcome::Locked);
    EXPECT_EQ(Contents(LOCK_FILE), HolderText(getpid()));
    ReleaseLock(&lock);
    close(fd);
}

// Two processes that take over the same stale lock file at once: the one that moves the other's
// fresh lock file out of the way puts it back, and holds nothing.
TEST_F(FileLockTest, StaleLockFileTakenOverByAnotherMeanwhileIsPutBack) {
    Put(LOCK_FILE, HolderText(EndedProcess()));
    const std::string other = HolderText(4321, "elsewhere");
    FaultyFileCalls noLocks([&other](const CallMade &made) {
        if (made.call == Call::Rename && made.path == fs::absolute(LOCK_FILE).string()) {
            Put(LOCK_FILE, other);  // the other took it over between the read and the rename
        }
        return NoLocks(true)(made);
    });
    const int fd = OpenTarget();
    FileLock lock;
    std::string holder;
    EXPECT_EQ(LockForChanges(fd, Path(), &lock, &holder), LockOutcome::Held);
    EXPECT_EQ(holder, "process 4321 on host elsewhere");
    EXPECT_EQ(Contents(LOCK_FILE), other);
    EXPECT_FALSE(fs::exists(std::string(LOCK_FILE) + ".stale-" + std::to_string(getpid())));
    close(fd);
}
