// Who may change the data file, and which file a change replaces: links, mode and owner, a
// second copy of the program, files and folders that may not be written, and the names a new
// record may not take.
#include "asnobody.h"
#include "datafile_fixture.h"
#include "faulty_filecalls.h"
#include "messagebox_double.h"
#include "othercopy.h"

#include <gmock/gmock.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

using testing::ElementsAre;
using testing::IsEmpty;

namespace fs = std::filesystem;

namespace {

const Bytes OSTREY = RecordBytes("Ostrey", 1);
const Bytes KESTRIN = RecordBytes("Kestrin", 2);
const Bytes BEFORE = Concat({OSTREY, KESTRIN});
const Bytes STORED = Concat({RecordBytes("Ostrey", 5), KESTRIN});
const Bytes APPENDED = Concat({RecordBytes("Ostrey", 5), KESTRIN, RecordBytes("Tidwick", 6)});
const Bytes DELETED = Concat({RecordBytes("Ostrey", 5), RecordBytes("Tidwick", 6)});

// A store over a record, an append and a delete, each checked against realFile.
void ExpectEveryChangeIn(const char *realFile) {
    StoreRecord("Ostrey", 5);
    EXPECT_EQ(ReadFileBytes(realFile), STORED);
    StoreRecord("Tidwick", 6);
    EXPECT_EQ(ReadFileBytes(realFile), APPENDED);
    DeleteRecord("Kestrin");
    EXPECT_EQ(ReadFileBytes(realFile), DELETED);
    EXPECT_EQ(bLocoCommandFailed, 0);
    EXPECT_THAT(MessageBoxCalls(), IsEmpty());
}

bool IsCurrentRecord(const LocoRecord &record) {
    return std::memcmp(&recCurrent, &record, sizeof record) == 0;
}

bool IsLink(const char *path) {
    return fs::is_symlink(fs::symlink_status(path));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Links.

using Links = DataFileTest;

TEST_F(Links, DataFileThatIsALinkHasItsTargetReplacedAndStaysALink) {
    fs::create_directory("elsewhere");
    WriteFileBytes("elsewhere/fleet.dat", BEFORE);
    fs::create_symlink("elsewhere/fleet.dat", DATA_FILE);
    Command('I');

    ExpectEveryChangeIn("elsewhere/fleet.dat");
    EXPECT_TRUE(IsLink(DATA_FILE));
    EXPECT_EQ(fs::read_symlink(DATA_FILE), "elsewhere/fleet.dat");
    EXPECT_FALSE(fs::exists("elsewhere/fleet.dat.new"));
    EXPECT_FALSE(fs::exists(std::string(DATA_FILE) + ".new"));
}

// The new file's name cannot be foreseen; links planted at names like it are the user's, and
// stay as they are.
TEST_F(Links, LinksPlantedAtTheNewAndScratchFileNamesAreNeverWrittenThrough) {
    constexpr char LIKE_A_NEW_FILE[] = ".korvel.dat.new-Planted0";
    WriteFileBytes("victim", RecordBytes("Victim"));
    OpenDataFile(BEFORE);
    fs::create_symlink("victim", std::string(DATA_FILE) + ".new");
    fs::create_symlink("victim", LIKE_A_NEW_FILE);
    fs::create_symlink("victim", TEMP_FILE);

    ExpectEveryChangeIn(DATA_FILE);
    EXPECT_EQ(ReadFileBytes("victim"), RecordBytes("Victim"));
    EXPECT_FALSE(IsLink(TEMP_FILE));
    Bytes marked = KESTRIN;
    std::memcpy(marked.data(), "zzzzzz", 7);
    EXPECT_EQ(ReadFileBytes(TEMP_FILE),
              Concat({RecordBytes("Ostrey", 5), marked, RecordBytes("Tidwick", 6)}));
    EXPECT_TRUE(IsLink((std::string(DATA_FILE) + ".new").c_str()));
    EXPECT_TRUE(IsLink(LIKE_A_NEW_FILE));
}

TEST_F(Links, MissingFileIsNotCreatedThroughADanglingLink) {
    fs::create_symlink("nowhere/fleet.dat", DATA_FILE);
    Command('I');
    EXPECT_EQ(fpLocoFile, nullptr);
    EXPECT_FALSE(fs::exists("nowhere"));
    EXPECT_THAT(MessageBoxCalls(), ElementsAre(InformationBox("Failed to open new file", nullptr)));
}

// ---------------------------------------------------------------------------------------------
// Mode and owner.

struct ModeRow {
    const char *title;
    mode_t mode;
    bool throughLink;
};

void PrintTo(const ModeRow &row, std::ostream *out) {
    *out << row.title;
}

class ModeAndOwner : public DataFileTest, public testing::WithParamInterface<ModeRow> {};

TEST_P(ModeAndOwner, AreKeptByEveryChange) {
    const ModeRow &row = GetParam();
    const char *realFile = row.throughLink ? "fleet.dat" : DATA_FILE;
    WriteFileBytes(realFile, BEFORE);
    if (row.throughLink) {
        fs::create_symlink(realFile, DATA_FILE);
    }
    ASSERT_EQ(chmod(realFile, row.mode), 0);
    // Only the superuser may give a file away; anyone else checks that their own stays theirs.
    uid_t owner = geteuid();
    gid_t group = getegid();
    if (owner == 0) {
        const passwd *nobody = getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        owner = nobody->pw_uid;
        group = nobody->pw_gid;
        ASSERT_EQ(chown(realFile, owner, group), 0);
    }
    Command('I');

    ExpectEveryChangeIn(realFile);
    struct stat after;
    ASSERT_EQ(stat(realFile, &after), 0);
    EXPECT_EQ(after.st_mode & 07777, row.mode);
    EXPECT_EQ(after.st_uid, owner);
    EXPECT_EQ(after.st_gid, group);
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeAndOwner,
                         testing::Values(ModeRow{"OwnerOnly", 0600, false},
                                         ModeRow{"GroupReads", 0640, false},
                                         ModeRow{"GroupWrites", 0664, false},
                                         ModeRow{"OwnerOnlyThroughLink", 0600, true}),
                         [](const testing::TestParamInfo<ModeRow> &row) {
                             return std::string(row.param.title);
                         });

// ---------------------------------------------------------------------------------------------
// A second copy of the program: the first holds the lock and changes the file; the second lists
// and loads the latest records and refuses every change until the first lets go.

namespace {

constexpr char IN_USE[] = "Another copy of the program has the data file open";

}  // namespace

using SecondCopy = DataFileTest;

TEST_F(SecondCopy, ListsAndLoadsButRefusesChangesUntilTheFirstLetsGo) {
    WriteFileBytes(DATA_FILE, BEFORE);
    OtherCopy first({[] { StoreRecord("Ostrey", 5); }});
    EXPECT_EQ(first.Access(), LOCO_FILE_WRITABLE) << "the first copy holds the file for changes";

    Command('I');
    EXPECT_EQ(nLocoFileAccess, LOCO_FILE_IN_USE);
    EXPECT_THAT(MessageBoxCalls(),
                ElementsAre(InformationBox(
                    std::string(IN_USE) + " - records can be viewed but not changed",
                    "DATA FILE")));
    ClearMessageBoxCalls();
    EXPECT_EQ(Command('V'), 2);
    Command('L', "Kestrin");
    EXPECT_TRUE(IsCurrentRecord(MakeRecord("Kestrin", 2)));
    EXPECT_THAT(MessageBoxCalls(), IsEmpty()) << "said once, at the opening";

    EXPECT_EQ(StoreRecord("Ostrey", 9), 2);
    EXPECT_EQ(bLocoRecordStored, 0);
    EXPECT_EQ(StoreRecord("Tidwick", 9), 2);
    EXPECT_EQ(DeleteRecord("Kestrin"), 2);
    EXPECT_EQ(bLocoCommandFailed, 1);
    EXPECT_EQ(CheckNewLocoName("Tidwick", DATA_FILE), 0);
    EXPECT_THAT(
        MessageBoxCalls(),
        ElementsAre(
            InformationBox(std::string(IN_USE) + " - record NOT saved", "SAVE BUTTON"),
            InformationBox(std::string(IN_USE) + " - record NOT saved", "SAVE BUTTON"),
            InformationBox(std::string(IN_USE) + " - record NOT deleted", "DELETE BUTTON"),
            InformationBox(std::string(IN_USE) + " - new record NOT inserted", "INSERT BUTTON")));
    EXPECT_EQ(ReadFileBytes(DATA_FILE), BEFORE);
    EXPECT_FALSE(fs::exists(TEMP_FILE));

    // The first copy's change, which replaces the file, is what the second loads next.
    first.Make(0);
    Command('L', "Ostrey");
    EXPECT_TRUE(IsCurrentRecord(MakeRecord("Ostrey", 5)));

    // Once the first copy has ended, the second makes changes without being asked to reopen.
    first.Quit();
    ClearMessageBoxCalls();
    StoreRecord("Tidwick", 6);
    EXPECT_EQ(bLocoRecordStored, 1);
    EXPECT_EQ(nLocoFileAccess, LOCO_FILE_WRITABLE);
    DeleteRecord("Kestrin");
    EXPECT_EQ(ReadFileBytes(DATA_FILE), DELETED);
    EXPECT_THAT(MessageBoxCalls(), IsEmpty());
}

TEST_F(SecondCopy, FirstCopyKeepsTheLockAcrossItsChanges) {
    OpenDataFile(BEFORE);
    ExpectEveryChangeIn(DATA_FILE);

    // Every change replaced the file; the lock is on the file now in place.
    int fd = open(DATA_FILE, O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), -1);
    EXPECT_EQ(errno, EWOULDBLOCK);
    close(fd);
}

// ---------------------------------------------------------------------------------------------
// A file that can be read but not written, or whose folder may not be written: it opens for
// reading, lists and loads, and every change says why it cannot be made.

struct ReadOnlyRow {
    const char *title;
    FaultRule rule;
    const char *reason;
};

void PrintTo(const ReadOnlyRow &row, std::ostream *out) {
    *out << row.title;
}

FaultRule RefuseWritingTheFolder(int error) {
    return [error](const CallMade &made) {
        return made.call == Call::Access ? error : 0;
    };
}

constexpr char FILE_READ_ONLY[] = "The data file is read-only";
constexpr char FOLDER_READ_ONLY[] = "The folder of the data file is read-only";

// What a user of a read-only file does, and what each step shows.
void ExpectReadOnlyUse(const char *reason) {
    LocoFileCommand("", 'I', DATA_FILE, "");
    EXPECT_NE(fpLocoFile, nullptr);
    EXPECT_EQ(nLocoFileAccess, LOCO_FILE_READ_ONLY);
    EXPECT_EQ(LocoFileCommand("", 'V', DATA_FILE, ""), 2);
    LocoFileCommand("Kestrin", 'L', DATA_FILE, "");
    EXPECT_TRUE(IsCurrentRecord(MakeRecord("Kestrin", 2)));
    EXPECT_THAT(MessageBoxCalls(), IsEmpty());

    StoreRecord("Ostrey", 9);
    EXPECT_EQ(bLocoRecordStored, 0);
    StoreRecord("Tidwick", 9);
    DeleteRecord("Kestrin");
    EXPECT_EQ(bLocoCommandFailed, 1);
    EXPECT_EQ(CheckNewLocoName("Tidwick", DATA_FILE), 0);
    EXPECT_THAT(
        MessageBoxCalls(),
        ElementsAre(
            InformationBox(std::string(reason) + " - record NOT saved", "SAVE BUTTON"),
            InformationBox(std::string(reason) + " - record NOT saved", "SAVE BUTTON"),
            InformationBox(std::string(reason) + " - record NOT deleted", "DELETE BUTTON"),
            InformationBox(std::string(reason) + " - new record NOT inserted", "INSERT BUTTON")));
    EXPECT_EQ(ReadFileBytes(DATA_FILE), BEFORE);
    EXPECT_FALSE(fs::exists(TEMP_FILE));
    EXPECT_FALSE(fs::exists(std::string(DATA_FILE) + ".new"));
}

class ReadOnly : public DataFileTest, public testing::WithParamInterface<ReadOnlyRow> {};

TEST_P(ReadOnly, ListsAndLoadsAndSaysWhyNoChangeIsMade) {
    WriteFileBytes(DATA_FILE, BEFORE);
    FaultyFileCalls faulty(GetParam().rule);
    ExpectReadOnlyUse(GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Means, ReadOnly,
    testing::Values(ReadOnlyRow{"FileModeRefusesWriting", RefuseOpeningForWriting(DATA_FILE, EACCES),
                                FILE_READ_ONLY},
                    ReadOnlyRow{"FileSystemReadOnly", RefuseOpeningForWriting(DATA_FILE, EROFS),
                                FILE_READ_ONLY},
                    ReadOnlyRow{"FolderModeRefusesWriting", RefuseWritingTheFolder(EACCES),
                                FOLDER_READ_ONLY}),
    [](const testing::TestParamInfo<ReadOnlyRow> &row) { return std::string(row.param.title); });

// The same with the file's own mode bits, as a user whom they bind: the superuser, whom they do
// not, runs the checks as nobody in a process of its own.
void ExpectReadOnlyUseAsAnOrdinaryUser(const char *reason) {
    EXPECT_EXIT(
        {
            BecomeAnOrdinaryUser();
            ExpectReadOnlyUse(reason);
            std::exit(testing::Test::HasFailure() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(ReadOnly, FileOfMode0444ForAUserWhoIsNotItsWriter) {
    WriteFileBytes(DATA_FILE, BEFORE);
    ASSERT_EQ(chmod(DATA_FILE, 0444), 0);
    ASSERT_EQ(chmod(".", 0777), 0);  // the folder's own writability is the next case's
    ExpectReadOnlyUseAsAnOrdinaryUser(FILE_READ_ONLY);
}

TEST_F(ReadOnly, FolderOfMode0555ForAUserWhoIsNotItsWriter) {
    WriteFileBytes(DATA_FILE, BEFORE);
    ASSERT_EQ(chmod(DATA_FILE, 0666), 0);
    ASSERT_EQ(chmod(".", 0555), 0);
    ExpectReadOnlyUseAsAnOrdinaryUser(FOLDER_READ_ONLY);
    chmod(".", 0700);
}

// ---------------------------------------------------------------------------------------------
// Names a new record may not take: that of a record on file, as the file keeps it, the
// deletion mark, and a name of blanks only.

struct NewNameRow {
    const char *title;
    const char *name;
    const char *text;  // nullptr: the name may be taken
};

void PrintTo(const NewNameRow &row, std::ostream *out) {
    *out << row.title;
}

constexpr char TWENTY_NINE[] = "Brackenmoor Mixed Traffic 4-6";
constexpr char NAME_TAKEN[] =
    "A record of that name is already in the data file (names are kept to 29 characters)";
constexpr char MARK_TEXT[] = "zzzzzz is the mark of deleted records and cannot name a locomotive";
constexpr char NO_NAME_TEXT[] =
    "A new record needs a name: type it into the field under Insert New Record";

class NewName : public DataFileTest, public testing::WithParamInterface<NewNameRow> {};

TEST_P(NewName, IsRefusedWhenTheFileHasItOrItIsTheMarkOrBlank) {
    const NewNameRow &row = GetParam();
    const Bytes before = Concat({OSTREY, RecordBytes(TWENTY_NINE, 3)});
    OpenDataFile(before);
    EXPECT_EQ(CheckNewLocoName(row.name, DATA_FILE), row.text == nullptr ? 1 : 0);
    if (row.text == nullptr) {
        EXPECT_THAT(MessageBoxCalls(), IsEmpty());
    } else {
        EXPECT_THAT(MessageBoxCalls(), ElementsAre(InformationBox(row.text, "INSERT BUTTON")));
    }
    EXPECT_EQ(ReadFileBytes(DATA_FILE), before);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NewName,
    testing::Values(NewNameRow{"Unknown", "Tidwick", nullptr},
                    NewNameRow{"DiffersOnlyInCase", "ostrey", nullptr},
                    NewNameRow{"LongerThanTheMark", "zzzzzzz", nullptr},
                    NewNameRow{"Known", "Ostrey", NAME_TAKEN},
                    NewNameRow{"KnownByItsFirst29Characters", "Brackenmoor Mixed Traffic 4-6-0",
                               NAME_TAKEN},
                    NewNameRow{"DeletionMark", "zzzzzz", MARK_TEXT},
                    NewNameRow{"Empty", "", NO_NAME_TEXT},
                    NewNameRow{"BlanksOnly", "  \t ", NO_NAME_TEXT},
                    NewNameRow{"BlanksAsFarAsTheFileKeepsIt",
                               "                              x", NO_NAME_TEXT},
                    NewNameRow{"BlanksAroundAName", "  Ostrey II ", nullptr}),
    [](const testing::TestParamInfo<NewNameRow> &row) { return std::string(row.param.title); });

TEST_F(NewName, StoreOfANewRecordNamedLikeTheMarkIsRefused) {
    OpenDataFile(BEFORE);
    StoreRecord("zzzzzz", 4);
    EXPECT_EQ(bLocoRecordStored, 0);
    EXPECT_THAT(
        MessageBoxCalls(),
        ElementsAre(InformationBox(std::string(MARK_TEXT) + " - record NOT saved", "SAVE BUTTON")));
    EXPECT_EQ(ReadFileBytes(DATA_FILE), BEFORE);
}
