// The durable write between processes and among the user's files: the new file of a killed
// write is cleared by the next write of the target, a live write's never, and nothing the write
// did not create is removed or written through.
#include "newfile.h"
#include "casename.h"
#include "faulty_filecalls.h"
#include "newfilesleft.h"
#include "scratchfolder.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

using test_case::PrintTo;

namespace fs = std::filesystem;

constexpr char TARGET[] = "korvel.dat";

std::string Contents(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put(const std::string &path, const std::string &text) {
    std::ofstream(path, std::ios::binary) << text;
}

FileFault Write(const std::string &text, Commit how = Commit::Replace) {
    return WriteFileDurably(TARGET, text.data(), text.size(), how);
}

class NewFileTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.Enter("korvel-newfile")); }
    void TearDown() override { folder.Leave(); }

private:
    ScratchFolder folder;
};

// A process that starts a write of the target and, told so through its pipe, ends it.
class Writer {
public:
    enum class End { Killed, Committed };

    // Returns once the new file is created and written.
    explicit Writer(const std::string &text) {
        int toChild[2], fromChild[2];
        if (pipe(toChild) != 0 || pipe(fromChild) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        pid = fork();
        if (pid == 0) {
            close(toChild[1]);
            close(fromChild[0]);
            NewFile file;
            bool made = CreateNewFile(TARGET, &file) == FileFault::None &&
                        WriteNewFile(&file, text.data(), text.size()) == FileFault::None;
            char ready = made ? 'y' : 'n', order = 0;
            if (write(fromChild[1], &ready, 1) != 1 || read(toChild[0], &order, 1) != 1 ||
                order != 'c') {
                _exit(2);
            }
            _exit(CommitNewFile(&file, Commit::Replace) == FileFault::None &&
                          CloseNewFile(&file) == FileFault::None
                      ? 0
                      : 1);
        }
        close(toChild[0]);
        close(fromChild[1]);
        orders = toChild[1];
        char ready = 0;
        EXPECT_EQ(read(fromChild[0], &ready, 1), 1);
        EXPECT_EQ(ready, 'y');
        close(fromChild[0]);
    }
    ~Writer() {
        if (pid > 0) {
            Finish(End::Killed);
        }
    }

    // The exit status of a commit, or the signal that killed it.
    int Finish(End end) {
        if (end == End::Killed) {
            kill(pid, SIGKILL);
        } else {
            char order = 'c';
            EXPECT_EQ(write(orders, &order, 1), 1);
        }
        close(orders);
        int status = 0;
        waitpid(pid, &status, 0);
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }

private:
    pid_t pid = -1;
    int orders = -1;
};

using KilledWrite = NewFileTest;

TEST_F(KilledWrite, LeavesItsNewFileWhichTheNextWriteRemoves) {
    Put(TARGET, "old");
    Writer writer("killed");
    ASSERT_EQ(writer.Finish(Writer::End::Killed), -SIGKILL);
    ASSERT_THAT(NewFilesLeft(TARGET), SizeIs(1));
    EXPECT_EQ(Contents(TARGET), "old");

    ASSERT_EQ(Write("new"), FileFault::None);
    EXPECT_EQ(Contents(TARGET), "new");
    EXPECT_THAT(NewFilesLeft(TARGET), IsEmpty());
}

using LiveWrite = NewFileTest;

TEST_F(LiveWrite, KeepsItsNewFileWhileAnotherWriteGoesOnAndThenCommitsIt) {
    Put(TARGET, "old");
    Writer writer("the live one");
    const std::vector<std::string> live = NewFilesLeft(TARGET);
    ASSERT_THAT(live, SizeIs(1));

    ASSERT_EQ(Write("another"), FileFault::None);
    EXPECT_EQ(Contents(TARGET), "another");
    EXPECT_EQ(NewFilesLeft(TARGET), live);
    EXPECT_EQ(Contents(live[0]), "the live one");

    EXPECT_EQ(writer.Finish(Writer::End::Committed), 0);
    EXPECT_EQ(Contents(TARGET), "the live one");
    EXPECT_THAT(NewFilesLeft(TARGET), IsEmpty());
}

// A clearing by another write that takes the new file between its creation and its lock: the
// write makes another.
TEST_F(LiveWrite, ANewFileRemovedBeforeItsLockIsMadeAgain) {
    Put(TARGET, "old");
    int created = 0;
    {
        // The first lock is the new file's: the other write's clearing removes the file first.
        FaultyFileCalls faulty([](const CallMade &made) {
            if (made.call == Call::Flock && made.nth == 1) {
                for (const std::string &name : NewFilesLeft(TARGET)) {
                    fs::remove(name);
                }
            }
            return 0;
        });
        ASSERT_EQ(Write("new"), FileFault::None);
        for (const CallMade &made : FaultyFileCalls::Calls()) {
            created += made.call == Call::Open && (made.flags & O_CREAT) != 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(created, 2);
    EXPECT_EQ(Contents(TARGET), "new");
    EXPECT_THAT(NewFilesLeft(TARGET), IsEmpty());
}

// Files of the user's, beside the target: a write neither removes nor follows them.
struct UsersFile {
    const char *name;
    const char *path;
    enum Kind { File, Link, Folder } kind;
};

const UsersFile USERS_FILES[] = {
    {"NewSuffix", "korvel.dat.new", UsersFile::File},
    {"NewSuffixAsALink", "korvel.dat.new", UsersFile::Link},
    {"VisibleNewFileName", "korvel.dat.new-AbCd1234", UsersFile::File},
    {"ShortUniquePart", ".korvel.dat.new-AbCd123", UsersFile::File},
    {"LongUniquePart", ".korvel.dat.new-AbCd12345", UsersFile::File},
    {"NotALetter", ".korvel.dat.new-AbCd_234", UsersFile::File},
    {"OfAnotherTarget", ".korvel.da.new-AbCd1234", UsersFile::File},
    {"LinkNamedAsANewFile", ".korvel.dat.new-AbCd1234", UsersFile::Link},
    {"FolderNamedAsANewFile", ".korvel.dat.new-AbCd1234", UsersFile::Folder},
    // Named exactly as a new file is, but not made by a write: it carries no mark.
    {"PlainFileNamedAsANewFile", ".korvel.dat.new-AbCd1234", UsersFile::File},
};

class UsersFileBeside : public NewFileTest, public testing::WithParamInterface<UsersFile> {};

TEST_P(UsersFileBeside, IsKeptAsItWas) {
    const UsersFile &row = GetParam();
    Put(TARGET, "old");
    Put("victim", "the user's");
    switch (row.kind) {
        case UsersFile::File:
            Put(row.path, "the user's own");
            break;
        case UsersFile::Link:
            fs::create_symlink("victim", row.path);
            break;
        case UsersFile::Folder:
            fs::create_directory(row.path);
            Put(std::string(row.path) + "/inside", "the user's own");
            break;
    }

    ASSERT_EQ(Write("new"), FileFault::None);

    EXPECT_EQ(Contents(TARGET), "new");
    EXPECT_EQ(Contents("victim"), "the user's");
    switch (row.kind) {
        case UsersFile::File:
            EXPECT_EQ(Contents(row.path), "the user's own");
            break;
        case UsersFile::Link:
            EXPECT_TRUE(fs::is_symlink(row.path));
            break;
        case UsersFile::Folder:
            EXPECT_EQ(Contents(std::string(row.path) + "/inside"), "the user's own");
            break;
    }
    EXPECT_EQ(fs::is_symlink(row.path) ? 1 : 0, row.kind == UsersFile::Link ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Names, UsersFileBeside, testing::ValuesIn(USERS_FILES), CaseName());

using NewFileMode = NewFileTest;

TEST_F(NewFileMode, IsWhatTheUmaskLeavesOf0666) {
    const mode_t saved = umask(027);
    const FileFault fault = Write("new");
    umask(saved);
    ASSERT_EQ(fault, FileFault::None);
    struct stat status {};
    ASSERT_EQ(stat(TARGET, &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(NewFileMode, OfAReplacementIsTheOldFilesAndItHoldsTheLockFromItsCreation) {
    Put(TARGET, "old");
    ASSERT_EQ(chmod(TARGET, 0604), 0);
    const int oldFd = open(TARGET, O_RDONLY | O_CLOEXEC);
    ASSERT_GE(oldFd, 0);
    NewFile file;
    ASSERT_EQ(CreateReplacement(TARGET, oldFd, &file), FileFault::None);
    close(oldFd);
    const int other = open(file.path.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0) << "locked before a byte is written";
    close(other);
    ASSERT_EQ(WriteNewFile(&file, "new", 3), FileFault::None);
    ASSERT_EQ(CommitNewFile(&file, Commit::Replace), FileFault::None);

    const int later = open(TARGET, O_RDONLY | O_CLOEXEC);
    EXPECT_NE(flock(later, LOCK_EX | LOCK_NB), 0) << "the lock goes on in the target's place";
    close(later);
    struct stat status {};
    ASSERT_EQ(stat(TARGET, &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0604u);
    EXPECT_EQ(Contents(TARGET), "new");
    EXPECT_EQ(CloseNewFile(&file), FileFault::None);
}

// A replacement of a plain file keeps its mode and owner, whatever the umask: a private report
// stays private. Another user's file can be arranged only by the superuser.
struct KeptMode {
    const char *name;
    mode_t mode;
    bool otherOwner;
};

const KeptMode KEPT_MODES[] = {
    {"Private", 0600, false},
    {"GroupReadable", 0640, false},
    {"ReadOnly", 0444, false},
    {"ReadableByAll", 0664, false},
    {"Executable", 0750, false},
    {"OtherUsersPrivateFile", 0600, true},
};

constexpr uid_t OTHER_USER = 4321;
constexpr gid_t OTHER_GROUP = 4322;

class ReplacementMode : public NewFileTest, public testing::WithParamInterface<KeptMode> {};

TEST_P(ReplacementMode, IsTheReplacedFilesWithItsOwner) {
    const KeptMode &row = GetParam();
    if (row.otherOwner && geteuid() != 0) {
        GTEST_SKIP() << "only the superuser can give a file to another user";
    }
    Put(TARGET, "old");
    ASSERT_EQ(chmod(TARGET, row.mode), 0);
    struct stat before {};
    if (row.otherOwner) {
        ASSERT_EQ(chown(TARGET, OTHER_USER, OTHER_GROUP), 0);
    }
    ASSERT_EQ(stat(TARGET, &before), 0);
    const mode_t saved = umask(022);
    const FileFault fault = Write("new");
    umask(saved);
    ASSERT_EQ(fault, FileFault::None);
    struct stat after {};
    ASSERT_EQ(stat(TARGET, &after), 0);
    EXPECT_EQ(after.st_mode & 07777, row.mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(Contents(TARGET), "new");
}

INSTANTIATE_TEST_SUITE_P(Modes, ReplacementMode, testing::ValuesIn(KEPT_MODES), CaseName());

TEST_F(ReplacementMode, ThatCannotTakeTheOwnerLeavesTheFileAsItWas) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only the superuser can give a file to another user";
    }
    Put(TARGET, "old");
    ASSERT_EQ(chown(TARGET, OTHER_USER, OTHER_GROUP), 0);
    FileFault fault;
    {
        FaultyFileCalls faulty(FailNth(Call::Fchown, 1, EPERM));
        fault = Write("new");
    }
    EXPECT_EQ(fault, FileFault::ForeignOwner);
    EXPECT_EQ(Contents(TARGET), "old");
    EXPECT_THAT(NewFilesLeft(TARGET), IsEmpty());
}

// A write by link never replaces what has the name, nor writes through it.
struct TakenName {
    const char *name;
    void (*arrange)();
};

const TakenName TAKEN_NAMES[] = {
    {"File", [] { Put(TARGET, "old"); }},
    {"Link", [] { fs::create_symlink("victim", TARGET); }},
    {"DanglingLink", [] { fs::create_symlink("nowhere/at/all", TARGET); }},
    {"Folder", [] { fs::create_directory(TARGET); }},
};

class NeverReplace : public NewFileTest, public testing::WithParamInterface<TakenName> {};

TEST_P(NeverReplace, LeavesWhatHasTheNameAndNoNewFile) {
    Put("victim", "the user's");
    GetParam().arrange();
    const fs::file_status before = fs::symlink_status(TARGET);

    EXPECT_EQ(Write("new", Commit::NeverReplace), FileFault::Exists);

    EXPECT_EQ(fs::symlink_status(TARGET).type(), before.type());
    EXPECT_EQ(Contents("victim"), "the user's");
    EXPECT_THAT(NewFilesLeft(TARGET), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Taken, NeverReplace, testing::ValuesIn(TAKEN_NAMES), CaseName());

}  // namespace
